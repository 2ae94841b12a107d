#pragma once

namespace kestrel {

// The player applied the edited layout: every control saves where and how it is shown.
class IOnControlsCustomizationConfirmed {
public:
    virtual ~IOnControlsCustomizationConfirmed() = default;
    virtual void OnControlsCustomizationConfirmed() = 0;
};

}  // namespace kestrel
