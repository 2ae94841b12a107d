#pragma once

#include "engine/core/Math.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// What the local player's controller polls from the on-screen controls every frame while the
// cursor is free. The interface layer (above combat) installs the one source; with none installed,
// or no controls in the scene, the controller keeps whatever the desktop bindings gave it.
class TouchControlsSource {
public:
    virtual ~TouchControlsSource() = default;

    // False while the scene carries no on-screen controls.
    virtual bool InScene() const = 0;
    // The look movement since the last call; reading it clears it.
    virtual engine::Vector2 ConsumeLookVector() = 0;
    // Both axes in -1..1.
    virtual engine::Vector2 MoveVector() const = 0;
    virtual bool IsAiming() const = 0;
    virtual bool IsRunPose() const = 0;
    virtual bool IsSitPose() const = 0;

    static void Install(TouchControlsSource* source) { Slot().installed = source; }
    // The installed source while its controls are in the scene, else none.
    static TouchControlsSource* Active() {
        TouchControlsSource* installed = Slot().installed;
        return installed && installed->InScene() ? installed : nullptr;
    }

private:
    struct Installed {
        TouchControlsSource* installed = nullptr;
    };
    static Installed& Slot() { return GameContext::Get().Part<Installed>(); }
};

}  // namespace kestrel
