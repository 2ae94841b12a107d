#pragma once

namespace kestrel {

// The control layout was reset to its defaults.
class IOnControlsCustomizationReset {
public:
    virtual ~IOnControlsCustomizationReset() = default;
    virtual void OnControlsCustomizationReset() = 0;
};

}  // namespace kestrel
