/*
 * Works one body frame by frame: Think clears the intent, learns the look gain from the last one,
 * then refreshes the goal and the sighting on their own timers. The goal feeds the route, which
 * gives the movement, while the sighting or the next route point gives the spot the aim turns
 * towards. Shoot and Hold then add the buttons. Think copies the previous intent before clearing
 * it, since the gain, cursor and trigger steps all read it.
 */
#include "game/autopilot/Autopilot.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/combat/body/Character.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegrees = 57.29578f;
// Half a body's width: inside this angle a shot meets it.
constexpr float kBodyHalfWidth = 0.3f;
constexpr float kMinFireAngle = 1.2f;
// Looking along the route: a point this far ahead at eye height.
constexpr float kLookAheadMin = 0.8f;

}  // namespace

void Autopilot::Configure(uint64_t seed, AutopilotMode pilotMode) {
    mode = pilotMode;
    gain = LookGain(mode == AutopilotMode::Touch ? LookGain::kInitialTouchGain : LookGain::kInitialGain);
    // One stream per helper, so a change in how often one draws leaves the others alone.
    planner = ObjectivePlanner(seed * 4 + 1);
    // Times 4 plus 1 to 3 keeps neighbouring seeds apart: seed 7 gives 29, 30 and 31, and seed 8
    // starts at 33.
    route = RouteFollower(seed * 4 + 2);
    aim = AimController(seed * 4 + 3);
}

void Autopilot::Awake() { character.Reset(GetComponent<Character>()); }

void Autopilot::See(const Vector3& eye, const Vector3& forward) {
    Character* self = character.Get();
    std::optional<PilotSighting> seen = TargetPicker::Pick(*self, eye, forward);
    CharacterBehaviour* before = sighting ? sighting->body.Get() : nullptr;
    // Losing sight empties the sighting, so the same enemy seen again also counts as new and gets
    // the large error back.
    if (seen && seen->body.Get() != before) aim.Retarget();
    sighting = seen;
}

void Autopilot::Shoot(const Vector3& eye, const Vector3& forward, bool firedLastFrame) {
    Character* self = character.Get();
    WeaponBehaviour* weapon = self->GetEquippedWeapon();
    CharacterBehaviour* target = sighting ? sighting->body.Get() : nullptr;
    if (!target) {
        // Between fights: top the magazine up.
        if (weapon && !self->IsReloading() && weapon->GetAmmunitionTotal() > 0 &&
            weapon->GetAmmunitionCurrent() < weapon->GetAmmunitionTotal() * kReloadShare)
            intent.reload = true;
        return;
    }
    float distance = sighting->distance;
    // At a distance of 10 this allows about 1.7 degrees; past roughly 14 the 1.2 degree floor
    // takes over.
    float tolerance = std::max(kMinFireAngle, std::atan2(kBodyHalfWidth, distance) * kDegrees);
    if (AimController::AngleTo(eye, forward, sighting->aimPoint) > tolerance) return;
    if (!weapon || weapon->GetAmmunitionTotal() <= 0) {
        intent.melee = distance < kMeleeRange;
        return;
    }
    if (!weapon->HasAmmunition()) {
        intent.reload = true;
        return;
    }
    // A semi-automatic weapon needs a fresh press for every shot.
    intent.fire = weapon->IsAutomatic() || !firedLastFrame;
}

// Waits out the settle time, then holds until the retry time passes. inZone is kept on a retry, so
// the press resumes on the next frame without settling again.
void Autopilot::Hold(float dt) {
    inZone += dt;
    if (inZone < kHoldSettle) return;
    holding += dt;
    if (holding > kHoldRetry) {
        holding = 0;
        return;  // one frame let go
    }
    intent.interact = true;
}

void Autopilot::Think(float dt) {
    Character* self = character.Get();
    PilotIntent last = intent;
    intent = {};
    if (!self || !self->playerData || self->playerData->dead) return;
    engine::Camera* camera = self->GetCameraWorld();
    engine::Transform* view = camera ? camera->GetTransform() : self->GetTransform();
    Vector3 eye = view->Position();
    Vector3 forward = view->Forward();
    Vector3 feet = self->GetTransform()->Position();
    float yaw = AimController::Yaw(self->GetTransform()->Forward());
    if (lastYaw) gain.Observe(last.look.x, engine::math::DeltaAngle(*lastYaw, yaw));
    lastYaw = yaw;

    // On the desktop keys a person locks the cursor before anything else works; on the touch
    // controls it must stay free.
    if (self->IsCursorLocked() != (mode == AutopilotMode::Desktop)) {
        // Asked for on alternate frames, which gives separate presses until the lock state is
        // right; nothing else is asked for meanwhile.
        intent.lockCursor = !last.lockCursor;
        return;
    }

    sinceDecision += dt;
    // Both timers start at their full interval, so the first frame to get here decides and looks
    // at once.
    if (sinceDecision >= kDecisionInterval) {
        sinceDecision = 0;
        goal = planner.Decide(*self);
    }
    sinceSight += dt;
    if (sinceSight >= kSightInterval) {
        sinceSight = 0;
        See(eye, forward);
    }
    // Track the target's live position between sight checks.
    if (sighting) {
        CharacterBehaviour* target = sighting->body.Get();
        if (!target || !target->playerData || target->playerData->dead)
            sighting.reset();
        else
            sighting->aimPoint = TargetPicker::AimPoint(*target);
    }

    if (goal.task == PilotTask::Idle || goal.holdInteract)
        route.Clear();
    else
        route.SetGoal(feet, goal.destination, goal.arriveRadius);
    Vector2 move = route.Steer(feet, yaw, dt);
    if (sighting && sighting->distance < kStandAndShootDistance) move = Vector2(0.f);
    intent.move = move;
    intent.jump = route.TakeJumpRequest();

    // With no target or route point to face, the view levels out along its present heading.
    Vector3 lookAt = eye + Vector3(forward.x, 0, forward.z);
    if (sighting) {
        lookAt = sighting->aimPoint;
    } else if (route.HasGoal()) {
        // Taken at eye height so the walk keeps a level view; a point too near would swing the
        // heading about.
        Vector3 next = route.NextPoint();
        Vector3 ahead(next.x, eye.y, next.z);
        if (glm::length(ahead - eye) > kLookAheadMin) lookAt = ahead;
    }
    intent.look = gain.ToLookValue(aim.Turn(eye, forward, lookAt, dt));
    // The clamped value is what the next frame's Observe divides by, so the gain is learnt from
    // the look really asked for.
    if (lookRoom) intent.look = glm::clamp(intent.look, -*lookRoom, *lookRoom);

    Shoot(eye, forward, last.fire);

    if (goal.holdInteract) {
        Hold(dt);
    } else {
        inZone = 0;
        holding = 0;
    }
}

}  // namespace kestrel
