#pragma once

#include "game/combat/body/TouchControlsSource.h"

namespace kestrel {

// The controller's view of the scene's on-screen controls: the look area, the movement stick, the
// aim button and the pose chooser, each read only while it exists.
class TouchControlsPoller final : public TouchControlsSource {
public:
    // Makes the one poller the controller's source.
    static void Install();

    bool InScene() const override;
    engine::Vector2 ConsumeLookVector() override;
    engine::Vector2 MoveVector() const override;
    bool IsAiming() const override;
    bool IsRunPose() const override;
    bool IsSitPose() const override;
};

}  // namespace kestrel
