#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/autopilot/AimController.h"
#include "game/autopilot/AutopilotMode.h"
#include "game/autopilot/LookGain.h"
#include "game/autopilot/ObjectivePlanner.h"
#include "game/autopilot/PilotIntent.h"
#include "game/autopilot/RouteFollower.h"
#include "game/autopilot/TargetPicker.h"

namespace kestrel {

class Character;

// The AI pilot of one life of the local player's body. Once a frame, before the frame's input is
// read, it looks at the settled world (Think) and says what the hands do (Intent); the
// AutopilotService feeds that into the input service. It never writes the body, the records or
// the rules: everything it does goes through the controls a person uses.
class Autopilot : public engine::Behaviour {
public:
    static constexpr float kDecisionInterval = 0.25f;
    static constexpr float kSightInterval = 0.1f;
    // Beyond this the pilot keeps walking while it shoots.
    static constexpr float kStandAndShootDistance = 30;
    // In a zone this long before the hold starts (the button has to appear first).
    static constexpr float kHoldSettle = 0.25f;
    // A hold that has not finished by then is let go and started again.
    static constexpr float kHoldRetry = 3.6f;
    static constexpr float kReloadShare = 0.3f;
    static constexpr float kMeleeRange = 1.8f;

    // Touch mode keeps the cursor free (the on-screen controls answer only then) and learns the
    // swipe's gain instead of the mouse's.
    void Configure(uint64_t seed, AutopilotMode mode = AutopilotMode::Desktop);
    // The most one frame's look can carry on each axis (a swipe cannot leave the screen).
    void LimitLook(const engine::Vector2& room) { lookRoom = room; }

    void Awake() override;

    // Decides the next intent from the world as the last frame left it.
    void Think(float dt);
    const PilotIntent& Intent() const { return intent; }
    PilotTask Task() const { return goal.task; }
    const std::optional<PilotSighting>& Sighting() const { return sighting; }
    const RouteFollower& Route() const { return route; }
    float LearntLookGain() const { return gain.Gain(); }

private:
    void See(const engine::Vector3& eye, const engine::Vector3& forward);
    void Shoot(const engine::Vector3& eye, const engine::Vector3& forward, bool firedLastFrame);
    void Hold(float dt);

    engine::Ref<Character> character;
    ObjectivePlanner planner{0};
    RouteFollower route{0};
    AimController aim{0};
    LookGain gain;
    AutopilotMode mode = AutopilotMode::Desktop;
    std::optional<engine::Vector2> lookRoom;
    PilotGoal goal;
    std::optional<PilotSighting> sighting;
    PilotIntent intent;
    float sinceDecision = kDecisionInterval;
    float sinceSight = kSightInterval;
    std::optional<float> lastYaw;
    float inZone = 0, holding = 0;
};

}  // namespace kestrel
