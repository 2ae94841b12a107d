/*
 * Passes the state of the on-screen controls to the controller. Each call looks the control up
 * again, so no pointer outlives its scene, and a missing control reads as no movement, no aiming
 * or no pose.
 */
#include "game/hud/controls/TouchControlsPoller.h"

#include "game/hud/controls/buttons/AimButton.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/MoveJoystick.h"
#include "game/hud/controls/pose/PoseSelector.h"

namespace kestrel {

void TouchControlsPoller::Install() {
    // The poller keeps no state of its own; one per game is enough.
    TouchControlsSource::Install(&GameContext::Get().Part<TouchControlsPoller>());
}

bool TouchControlsPoller::InScene() const {
    return LookJoystick::get() || MoveJoystick::get() || AimButton::get() || PoseSelector::get();
}

// Taking the vector also clears it, so a second call before the next drag gets zero.
engine::Vector2 TouchControlsPoller::ConsumeLookVector() {
    LookJoystick* look = LookJoystick::get();
    return look ? look->ConsumeLookVector() : engine::Vector2(0, 0);
}

engine::Vector2 TouchControlsPoller::MoveVector() const {
    const MoveJoystick* move = MoveJoystick::get();
    return move ? move->moveVector : engine::Vector2(0, 0);
}

bool TouchControlsPoller::IsAiming() const {
    const AimButton* aim = AimButton::get();
    return aim && aim->aiming;
}

// In the Normal pose, or without a chooser, both this and IsSitPose are false.
bool TouchControlsPoller::IsRunPose() const {
    const PoseSelector* selector = PoseSelector::get();
    return selector && selector->currentPose == Pose::Run;
}

bool TouchControlsPoller::IsSitPose() const {
    const PoseSelector* selector = PoseSelector::get();
    return selector && selector->currentPose == Pose::Sit;
}

}  // namespace kestrel
