// The shipped state graph plays a real round: bots warm up, patrol, find and shoot each other.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Transform.h"
#include "game/bots/Bot.h"
#include "game/bots/brain/State.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/brain/StateGraph.h"
#include "game/foundation/PlayerData.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

class BrainMatchTest : public test::MatchSceneTest {
protected:
    // Loads the default graph before any match starts, since another test may have left its own,
    // or a broken one, as the shared graph.
    void SetUp() override {
        MatchSceneTest::SetUp();
        ASSERT_TRUE(StateGraph::Reload()->IsValid());
    }
};

TEST_F(BrainMatchTest, BotsLeaveTheirSpawnsAndFightTheRoundToAnEnd) {
    StartMatch(Team::CT);
    // Keyed by actor id, so each body is compared with its own starting point; characters that are
    // not bots get no entry and add nothing to the distance.
    std::map<int, engine::Vector3> spawned;
    for (CharacterBehaviour* body : Roster()->GetCharacters())
        if (dynamic_cast<Bot*>(body)) spawned[body->playerData->actorId] = body->GetTransform()->Position();
    std::set<std::string> statesSeen;
    float farthest = 0;
    // The clock ends a round after 120 s; the bots must end it sooner.
    for (float t = 0; t < 100 && !Rules()->IsRoundEnded(); t += kFrame) {
        // One frame at a time, so that a state held only briefly is still recorded.
        StepFrames(1);
        for (CharacterBehaviour* body : Roster()->GetCharacters()) {
            auto* brain = body->GetComponent<StateController>();
            // Characters without a brain, or with one that has no state yet, are passed over.
            if (!brain || !brain->currentState) continue;
            statesSeen.insert(brain->currentState->name);
            auto it = spawned.find(body->playerData->actorId);
            if (it != spawned.end())
                farthest = std::max(farthest, glm::distance(it->second, body->GetTransform()->Position()));
        }
    }
    int botKills = 0;
    // Actor 0 is left out, so its kills cannot help to reach the four required below.
    for (const auto& record : Roster()->GetPlayersData())
        if (record->actorId != 0) botKills += record->kills;
    // The loop also ends when its 100 s run out, so the end of the round has to be checked
    // separately.
    EXPECT_TRUE(Rules()->IsRoundEnded());
    EXPECT_GT(farthest, 10);
    EXPECT_GE(botKills, 4);
    for (const char* state : {"Warmup", "Patrol", "CheckPoint", "Attack", "CheckDamage"})
        EXPECT_TRUE(statesSeen.count(state)) << state;
}

}  // namespace
}  // namespace kestrel
