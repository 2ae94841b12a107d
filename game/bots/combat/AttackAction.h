#pragma once

#include <memory>

#include "game/bots/brain/Action.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// Stands, faces the aim target and fires bursts of single ray shots at it. The shooting delay
// lives in the shared object: a bot entering an attack holds the fire of every bot using it.
class AttackAction : public Action {
public:
    static constexpr float kShotRange = 100;
    // Rounds per minute over this give the shot timer's speed per second.
    static constexpr float kRateDivisor = 510;
    static constexpr float kTurnSpeed = 10;
    static constexpr float kCrouchChance = 0.3f;
    static constexpr float kStayChance = 0.15f;
    static constexpr float kHeadshotChance = 0.2f;

    float aimAngleGap = 30;
    bool canShootDelayPassed = false;

    void OnEnableAction(StateController& controller) override;
    void Act(StateController& controller) override;
    bool SetParameter(std::string_view key, float value) override;

    bool CanShoot(StateController& controller) const { return canShootDelayPassed; }
    // Turns the body towards the target's aim point on the horizontal plane.
    void LookAtAim(StateController& controller, float frameTime) const;
    // The rate of fire: a shot when the timer is at 0, a reset once it passed 0.1 s + 2 frames.
    void Shoot(StateController& controller, float frameTime) const;
    // A small side-step, most of the time.
    void FakeMove(StateController& controller) const;
    // One ray towards the aim point with the class's aim error.
    void CastShot(StateController& controller) const;
    void DoShot(StateController& controller, bool organic, engine::GameObject* target) const;

private:
    // Delayed calls check this to know the shared object still exists.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace kestrel
