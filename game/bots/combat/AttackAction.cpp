/*
 * Halts the bot on entering an attack, rolls its burst size and starts a short delay before
 * firing. Each Act then turns the body towards the aim target and, once the delay is over, lets
 * Shoot pace the fire through shotTimer. A due shot runs through CastShot, which side-steps and
 * casts the ray, to DoShot, which counts it, plays it and applies damage. The timer and counters
 * belong to each brain, whereas the delay flag is shared.
 */
#include "game/bots/combat/AttackAction.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "game/bots/Bot.h"
#include "game/bots/brain/StateController.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/HitDamage.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"

namespace kestrel {

using namespace engine;

namespace {

// Null when the body, its inventory or an equipped weapon is missing, so callers must test the
// result.
WeaponBehaviour* EquippedWeapon(const StateController& controller) {
    CharacterBehaviour* body = controller.Body();
    InventoryBehaviour* inventory = body ? body->GetInventory() : nullptr;
    return inventory ? inventory->GetEquipped() : nullptr;
}

}  // namespace

bool AttackAction::SetParameter(std::string_view key, float value) {
    if (key != "aimAngleGap") return false;
    aimAngleGap = value;
    return true;
}

void AttackAction::OnEnableAction(StateController& controller) {
    canShootDelayPassed = false;
    // The callback captures a raw this, so it first checks through the weak pointer that the
    // object outlived the delay.
    std::weak_ptr<int> alive = lifetime;
    Util::Delayed(Random::Range(0.5f, 0.8f), [this, alive] {
        if (!alive.expired()) canShootDelayPassed = true;
    });
    controller.variables.shotsInRound =
        static_cast<float>(Random::Range(controller.maximumBurst / 2, controller.maximumBurst));
    controller.variables.currentShots = 0;
    Transform* body = controller.BodyTransform();
    if (!body) return;
    // Stops the look-around turns of a point being checked.
    Tweens::Rewind(body);
    if (NavMeshAgent* agent = controller.nav.Get()) {
        agent->SetDestination(body->Position());
        // The attack turns the body itself.
        agent->SetAngularSpeed(0);
    }
    if (Animator* animator = controller.animator.Get()) animator->SetBool("crouch", Util::RandomBool(kCrouchChance));
}

void AttackAction::Act(StateController& controller) {
    float frameTime = Time::deltaTime();
    LookAtAim(controller, frameTime);
    if (CanShoot(controller)) Shoot(controller, frameTime);
}

void AttackAction::LookAtAim(StateController& controller, float frameTime) const {
    Transform* body = controller.BodyTransform();
    CharacterBehaviour* target = controller.aimTarget.Get();
    if (!body || !target || !target->botTarget) return;
    Vector3 offset = target->botTarget->Position() - body->Position();
    offset.y = 0;
    // With the target straight above or below, the flattened offset gives no direction to face, so
    // the body keeps its rotation.
    if (math::SqrMagnitude(offset) < 1e-10f) return;
    // Covers a share of the remaining angle, so the turn slows as it closes in: at 0.02 s a frame,
    // 10 * 0.02 is 20% of it.
    body->SetRotation(math::Slerp(body->Rotation(), math::LookRotation(offset), kTurnSpeed * frameTime));
}

void AttackAction::Shoot(StateController& controller, float frameTime) const {
    // Unarmed bodies do not shoot.
    WeaponBehaviour* weapon = EquippedWeapon(controller);
    if (!weapon) return;
    EnemyVariables& v = controller.variables;
    // At 600 rounds per minute and 0.02 s frames the timer gains about 0.0235 a frame and reaches
    // the 0.14 limit after six gains. The next frame only resets it and the one after fires, so
    // shots are 7 frames, or 0.14 s, apart.
    if (v.shotTimer == 0) {
        CastShot(controller);
    } else if (v.shotTimer >= 2 * frameTime + 0.1f) {
        v.shotTimer = 0;
        v.currentShots += 1;
        // Leaving before the addition keeps the timer at exactly 0, which the next call tests for.
        return;
    }
    v.shotTimer += weapon->GetRateOfFire() / kRateDivisor * frameTime;
}

void AttackAction::FakeMove(StateController& controller) const {
    if (Util::RandomBool(kStayChance)) return;
    Transform* body = controller.BodyTransform();
    NavMeshAgent* agent = controller.nav.Get();
    if (!body || !agent) return;
    float distance = Random::Range(0.5f, 1.f);
    float side = Util::RandomBool(0.5f) ? 1.f : -1.f;
    agent->SetDestination(body->Position() + body->Right() * (distance * side));
}

void AttackAction::CastShot(StateController& controller) const {
    CharacterBehaviour* target = controller.aimTarget.Get();
    Transform* body = controller.BodyTransform();
    Transform* eye = controller.eye.Get();
    if (!target || !body || !eye || !target->botTarget) return;
    FakeMove(controller);
    float error = controller.classStats.shotErrorRate;
    float e1 = Random::Range(-error, error);
    float e2 = Random::Range(-error, error);
    Vector3 toAim = glm::normalize(target->botTarget->Position() - eye->Position());
    // The errors shift a unit vector, so the spread grows with distance: a rate of 0.05 can move
    // the aim by about 1 m along each axis at 20 m.
    Vector3 direction = glm::normalize(toAim + e1 * body->Right() + e2 * body->Up());
    RaycastHit hit;
    bool organic = false;
    GameObject* hitTarget = nullptr;
    if (Physics::Raycast(eye->Position(), direction, hit, kShotRange)) {
        hitTarget = hit.GetGameObject();
        // The collider may sit on a child object, so the character is searched for upwards.
        // Whoever the ray meets first is taken, even if that is not the aim target.
        if (auto* character = hitTarget ? hitTarget->GetComponentInParent<CharacterBehaviour>(true) : nullptr) {
            organic = true;
            hitTarget = character->GetGameObject();
        }
    }
    // Reached on a miss too, with a null target, so the shot is still counted, heard and animated.
    DoShot(controller, organic, hitTarget);
}

void AttackAction::DoShot(StateController& controller, bool organic, GameObject* target) const {
    WeaponBehaviour* weapon = EquippedWeapon(controller);
    CharacterBehaviour* shooter = controller.Body();
    // A bot's shot counts in its record as the player's do, for the results.
    if (weapon && shooter && shooter->playerData) shooter->playerData->shots += 1;
    if (weapon)
        if (ShotSoundManager* sounds = ShotSoundManager::get())
            sounds->MakeShotSound(weapon->GetAudioClipFire(), weapon->GetTransform()->Position());
    if (target && organic && weapon && weapon->weaponInfo) {
        if (auto* health = target->GetComponentInParent<HealthManager>(true)) {
            int actorId = shooter && shooter->playerData ? shooter->playerData->actorId : -1;
            int damage = HitDamage::Roll(weapon->weaponInfo->damage);
            // The headshot is a plain roll and does not depend on where the ray landed.
            health->OnDamage(damage, actorId, Util::RandomBool(kHeadshotChance));
        }
    }
    if (auto* bot = dynamic_cast<Bot*>(shooter)) bot->PlayFire();
}

}  // namespace kestrel
