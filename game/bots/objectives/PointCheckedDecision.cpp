/*
 * Decides whether a bot may leave its point and, if so, clears patrolTarget. The clearing matters
 * because PatrolAction asks for a new point on enabling only when the target is empty; otherwise
 * the bot would walk to the same one again.
 */
#include "game/bots/objectives/PointCheckedDecision.h"

#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/match/PatrolPoint.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

namespace {

// Matches on the team alone and does not ask IsDead. Without a roster the answer is false.
bool AnyBodyOf(Team team) {
    PlayersManager* roster = PlayersManager::Get();
    if (!roster) return false;
    return roster->FindCharacter([team](const CharacterBehaviour& body) {
        return ObjectiveContext::TeamOf(&body) == team;
    }) != nullptr;
}

bool IsDone(const StateController& controller) {
    if (controller.variables.timeToCheckPoint <= 0 || ObjectiveContext::IsGunGame()) return true;
    if (!ObjectiveContext::IsClassic()) return false;
    switch (controller.GetTeam()) {
        case Team::CT:
            return ObjectiveContext::IsBombPlanted() && AnyBodyOf(Team::T);
        // A missing target counts as done too. At a point near the bomb the bot stays until its
        // time runs out.
        case Team::T: {
            const PatrolPoint* point = controller.patrolTarget.Get();
            return !point || !point->IsNearBomb();
        }
        default:
            return false;
    }
}

}  // namespace

bool PointCheckedDecision::Decide(StateController& controller) {
    if (!IsDone(controller)) return false;
    controller.patrolTarget.Reset();
    return true;
}

}  // namespace kestrel
