#pragma once

#include <memory>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "game/bots/Bot.h"
#include "game/bots/BotsWaypointsManager.h"
#include "game/bots/brain/State.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/PatrolPoint.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {

// A real match whose bots stand idle (their brains run an empty state), so that a test drives
// only the bots and parts it names.
class PatrolSceneTest : public MatchSceneTest {
protected:
    void StartQuiet(Team playerTeam = Team::CT) {
        StartMatch(playerTeam);
        QuietBrains();
    }
    void StartQuietGunGame(Map map = Map::Overkill) {
        StartGunGame(Team::CT, map);
        QuietBrains();
    }
    void QuietBrains() {
        for (CharacterBehaviour* body : Roster()->GetCharacters()) {
            auto* brain = body->GetComponent<StateController>();
            if (!brain) continue;
            brain->currentState = idle;
            brain->remainState = remain;
            if (auto* nav = body->GetComponent<engine::NavMeshAgent>()) nav->ResetPath();
        }
    }

    // Actor ids of the bots (not the local player) of one side, in roster order.
    std::vector<int> Bots(Team team) const {
        std::vector<int> ids;
        for (const auto& record : Side(team))
            if (dynamic_cast<Bot*>(Body(record->actorId))) ids.push_back(record->actorId);
        return ids;
    }
    StateController* Brain(int actorId) const {
        CharacterBehaviour* body = Body(actorId);
        return body ? body->GetComponent<StateController>() : nullptr;
    }
    engine::NavMeshAgent* Agent(int actorId) const {
        CharacterBehaviour* body = Body(actorId);
        return body ? body->GetComponent<engine::NavMeshAgent>() : nullptr;
    }
    BotsWaypointsManager* Waypoints() const { return BotsWaypointsManager::get(); }
    std::vector<PatrolPoint*> Points() const {
        std::vector<PatrolPoint*> points;
        for (const auto& p : Waypoints()->patrolPoints) points.push_back(p.Get());
        return points;
    }
    void ClearClaims() const {
        for (PatrolPoint* p : Points()) p->startGameCoped = false;
    }

    // Hands the brain over to `state`, entering it as a transition would.
    void Enter(StateController& brain, const std::shared_ptr<State>& state) const {
        brain.remainState = remain;
        brain.currentState = state;
        state->OnEnableActions(brain);
    }

    std::shared_ptr<State> idle = std::make_shared<State>();
    std::shared_ptr<State> remain = std::make_shared<State>();
};

}  // namespace kestrel::test
