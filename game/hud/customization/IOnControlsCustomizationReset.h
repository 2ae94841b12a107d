#pragma once

namespace kestrel {

// The player asked for the default layout back (shown, not yet saved).
class IOnControlsCustomizationReset {
public:
    virtual ~IOnControlsCustomizationReset() = default;
    virtual void OnControlsCustomizationReset() = 0;
};

}  // namespace kestrel
