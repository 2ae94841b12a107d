/*
 * Answers questions about a bot and the round without keeping state of its own: each call reads
 * the game info, the round manager or the body again. The bomb queries go through ClassicRules,
 * which needs both the classic mode and a round manager that is a classic one. Without either they
 * answer false instead of failing, so callers need no null checks.
 */
#include "game/bots/objectives/ObjectiveContext.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/match/classic/ClassicRoundManager.h"

namespace kestrel {

engine::Transform* ObjectiveContext::BotTransform(const StateController& controller) {
    engine::Transform* body = controller.BodyTransform();
    return body ? body : controller.GetTransform();
}

Team ObjectiveContext::TeamOf(const CharacterBehaviour* body) {
    return body && body->playerData ? body->playerData->team : Team::Null;
}

ClassicRoundManager* ObjectiveContext::ClassicRules() {
    if (!IsClassic()) return nullptr;
    RoundManager* rules = RoundManager::get();
    return rules ? rules->asClassic() : nullptr;
}

bool ObjectiveContext::IsClassic() {
    return GameInfo::Get().gameMode == GameMode::Classic;
}

bool ObjectiveContext::IsGunGame() {
    return GameInfo::Get().gameMode == GameMode::GunGame;
}

bool ObjectiveContext::IsBombPlanted() {
    ClassicRoundManager* rules = ClassicRules();
    return rules && rules->IsBombPlanted();
}

// False also means that there is no classic round, so a false answer alone does not prove that a
// bomb still waits.
bool ObjectiveContext::IsBombDefused() {
    ClassicRoundManager* rules = ClassicRules();
    return rules && rules->IsBombDefused();
}

// A missing body counts as dead. For a present one either source is enough, the record's flag or
// the health manager; a body with neither counts as alive.
bool ObjectiveContext::IsDead(const CharacterBehaviour* body) {
    if (!body) return true;
    if (body->playerData && body->playerData->dead) return true;
    const HealthManager* health = body->healthManager.Get();
    return health && health->IsDead();
}

void ObjectiveContext::SetCrouch(const StateController& controller, bool crouch) {
    if (engine::Animator* animator = controller.animator.Get()) animator->SetBool("crouch", crouch);
}

}  // namespace kestrel
