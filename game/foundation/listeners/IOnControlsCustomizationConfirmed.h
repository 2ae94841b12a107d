#pragma once

namespace kestrel {

// The edited control layout was applied.
class IOnControlsCustomizationConfirmed {
public:
    virtual ~IOnControlsCustomizationConfirmed() = default;
    virtual void OnControlsCustomizationConfirmed() = 0;
};

}  // namespace kestrel
