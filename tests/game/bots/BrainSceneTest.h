#pragma once
// A real classic match on desert_2 whose bots think with a small graph of fight parts, plus the
// test-only parts below. Bots stay idle until a test moves one into a state.

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bots/Bot.h"
#include "game/bots/brain/Action.h"
#include "game/bots/brain/BrainRegistry.h"
#include "game/bots/brain/Decision.h"
#include "game/bots/brain/State.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/brain/StateGraph.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/foundation/PlayerData.h"
#include "game/match/BotsPlayersManager.h"
#include "tests/support/MatchSceneTest.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {

// Counts its checks per brain; always false.
class CountingDecision : public Decision {
public:
    static inline std::map<const StateController*, int> checks;
    bool Decide(StateController& controller) override {
        ++checks[&controller];
        return false;
    }
};

// Heads for a point 5 m ahead; every frame anew, or once.
class WalkAheadAction : public Action {
public:
    explicit WalkAheadAction(bool everyFrame) : everyFrame(everyFrame) {}
    void OnEnableAction(StateController& controller) override { Walk(controller); }
    void Act(StateController& controller) override {
        if (everyFrame) Walk(controller);
    }
    static void Walk(StateController& controller) {
        if (auto* agent = controller.nav.Get())
            agent->SetDestination(controller.BodyTransform()->Position() + controller.BodyTransform()->Forward() * 5.f);
    }
    bool everyFrame;
};

class BrainSceneTest : public MatchSceneTest {
protected:
    // Open ground south of the middle blocks: nothing stands on the line z = -24 for x in [-30, 30].
    static constexpr float kOpenLineZ = -24;

    void SetUp() override {
        MatchSceneTest::SetUp();
        BrainRegistry::RegisterDecision("CountingDecision", [] { return std::make_shared<CountingDecision>(); });
        BrainRegistry::RegisterAction("WalkAheadEveryFrameAction", [] { return std::make_shared<WalkAheadAction>(true); });
        BrainRegistry::RegisterAction("WalkAheadOnceAction", [] { return std::make_shared<WalkAheadAction>(false); });
        CountingDecision::checks.clear();
        std::ofstream(graphDir / "graph.json") << kGraph;
        graph = StateGraph::Reload(graphDir / "graph.json");
        ASSERT_TRUE(graph->IsValid()) << ::testing::PrintToString(graph->errors);
        StartMatch(Team::CT);
        // Map scenes carry no sound manager yet; shots are counted by the sounds they make.
        if (!ShotSoundManager::get())
            engine::GameObject::Create("ShotSoundManager")->AddComponent<ShotSoundManager>();
    }

    // Actor id of the i-th bot of a side (the local player is not a bot).
    int BotId(Team team, int i) const {
        int seen = 0;
        for (const auto& record : Side(team))
            if (dynamic_cast<Bot*>(Body(record->actorId)) && seen++ == i) return record->actorId;
        return -1;
    }
    StateController* Brain(int actorId) const {
        CharacterBehaviour* body = Body(actorId);
        return body ? body->GetComponent<StateController>() : nullptr;
    }
    void Enter(StateController* brain, const char* state) {
        brain->currentState = graph->FindState(state);
        brain->currentState->OnEnableActions(*brain);
    }
    // Every body but the given ones goes far out of sight, to the north-west yard.
    void ParkAllBut(std::initializer_list<int> keep) {
        float x = -19;
        for (CharacterBehaviour* body : Roster()->GetCharacters()) {
            int id = body->playerData->actorId;
            if (std::find(keep.begin(), keep.end(), id) != keep.end()) continue;
            Teleport(id, {x, 0, 28});
            x += 1.2f;
        }
    }
    void Place(int actorId, float x, float z = kOpenLineZ) { Teleport(actorId, {x, 0, z}); }
    // Turns a body to face +X (along the open line).
    void FaceEast(int actorId) { Body(actorId)->GetTransform()->SetRotation(engine::math::Euler(0, 90, 0)); }

    std::shared_ptr<const StateGraph> graph;

private:
    static constexpr const char* kGraph = R"({
      "start": "Idle", "remain": "Remain",
      "actions": {
        "Attack": { "type": "AttackAction" },
        "CheckDamageSource": { "type": "CheckDamageSourceAction" },
        "WalkEveryFrame": { "type": "WalkAheadEveryFrameAction" },
        "WalkOnce": { "type": "WalkAheadOnceAction" }
      },
      "decisions": {
        "Look": { "type": "LookDecision" },
        "NearEnemy": { "type": "NearEnemyDecision" },
        "TargetDead": { "type": "TargetDeadDecision" },
        "TakeDamage": { "type": "TakeDamageDecision" },
        "NoDamageSourceFound": { "type": "NoDamageSourceFoundDecision" },
        "Count": { "type": "CountingDecision" }
      },
      "states": {
        "Idle": { "transitions": [{ "decision": "TakeDamage", "true": "CheckDamage", "false": "Remain" }] },
        "CheckDamage": {
          "actions": ["CheckDamageSource"],
          "transitions": [{ "decision": "NoDamageSourceFound", "true": "Idle", "false": "Remain" }]
        },
        "Attack": { "actions": ["Attack"] },
        "Counting": { "transitions": [{ "decision": "Count", "true": "Remain", "false": "Remain" }] },
        "WalkEveryFrame": { "actions": ["WalkEveryFrame"] },
        "WalkOnce": { "actions": ["WalkOnce"] }
      }
    })";
    TempDir graphDir;
};

}  // namespace kestrel::test
