// The brain on real bot bodies: what the template gives it, its two loops and their end.
#include <gtest/gtest.h>

#include "game/bots/brain/GeneralStats.h"
#include "game/combat/health/HealthManager.h"
#include "tests/game/bots/BrainSceneTest.h"

namespace kestrel {
namespace {

using BrainLoopTest = test::BrainSceneTest;

TEST_F(BrainLoopTest, EverySpawnedBotThinksWithTheGraphAndItsSidesTuning) {
    // One slot per side, indexed by the value of Team, so CT and T have to be 0 and 1 in some
    // order.
    std::shared_ptr<GeneralStats> stats[2];
    for (Team team : {Team::CT, Team::T}) {
        // BotId() returns -1 past the last bot, which ends the loop without knowing the size of
        // the side.
        for (int i = 0; BotId(team, i) >= 0; ++i) {
            Bot* bot = dynamic_cast<Bot*>(Body(BotId(team, i)));
            StateController* brain = Brain(BotId(team, i));
            ASSERT_TRUE(brain);
            EXPECT_EQ(brain->currentState, graph->startState);
            EXPECT_EQ(brain->remainState, graph->remainState);
            EXPECT_EQ(brain->animator.Get(), bot->characterAnimator.Get());
            EXPECT_EQ(brain->nav.Get(), bot->GetComponent<engine::NavMeshAgent>());
            EXPECT_EQ(brain->variables.shotsInRound, 7);
            // Eyes at head height, looking where the body looks.
            engine::Vector3 eye = bot->GetTransform()->InverseTransformPoint(brain->eye->Position());
            EXPECT_NEAR(eye.y, 1.6f, 0.05f);
            EXPECT_GT(glm::dot(brain->eye->Forward(), bot->GetTransform()->Forward()), 0.99f);
            EXPECT_EQ(brain->helperEyes.size(), 2u);
            EXPECT_EQ(brain->generalStats, team == Team::T ? bot->generalRed : bot->generalBlue);
            auto& seen = stats[static_cast<int>(team)];
            // The first bot of a side fills the slot and each later one is compared with it. Since
            // slots start empty, the assert after the loops also proves that both sides had a bot.
            if (!seen) seen = brain->generalStats;
            EXPECT_EQ(brain->generalStats, seen) << "one tuning object per side";
        }
    }
    ASSERT_TRUE(stats[0] && stats[1]);
    EXPECT_NE(stats[0], stats[1]);
    EXPECT_FLOAT_EQ(stats[0]->chaseSpeed, 5);
}

TEST_F(BrainLoopTest, TransitionsAreCheckedEveryQuarterToTwoFifthsOfASecondUntilTheBodyDies) {
    int id = BotId(Team::T, 0), other = BotId(Team::T, 1);
    StateController* brain = Brain(id);
    // A living bot in the same state. It shows that the checks stop because of the death and not
    // because the match or the loops came to a halt.
    StateController* control = Brain(other);
    Enter(brain, "Counting");
    Enter(control, "Counting");
    StepSeconds(4);
    // 4 s at one check per 0.25 to 0.4 s.
    EXPECT_GE(test::CountingDecision::checks[brain], 9);
    // 4 / 0.4 = 10 and 4 / 0.25 = 16 checks; the bounds allow one more on either side.
    EXPECT_LE(test::CountingDecision::checks[brain], 17);

    Kill(id, BotId(Team::CT, 0));
    int checksAtDeath = test::CountingDecision::checks[brain];
    int controlAtDeath = test::CountingDecision::checks[control];
    // The ragdoll keeps the brain component for 2 s; it must not think any more.
    ASSERT_TRUE(engine::IsAlive(brain));
    // 42 is a marker that a running brain overwrites, so it shows whether the distance is still
    // being updated, beside the count of checks.
    brain->variables.distanceToPatrolPoint = 42;
    control->variables.distanceToPatrolPoint = 42;
    // Stays below the 2 s for which the brain component remains, yet leaves the control time for
    // at least three checks.
    StepSeconds(1.5f);
    EXPECT_EQ(test::CountingDecision::checks[brain], checksAtDeath);
    EXPECT_EQ(brain->variables.distanceToPatrolPoint, 42);
    EXPECT_GT(test::CountingDecision::checks[control], controlAtDeath);
    EXPECT_NE(control->variables.distanceToPatrolPoint, 42);
}

TEST_F(BrainLoopTest, TheDistanceToThePointIsMinusOneWhileThePathIsStillPlanned) {
    const struct {
        const char* state;
        bool available;
    } cases[] = {{"WalkEveryFrame", false}, {"WalkOnce", true}};
    for (const auto& c : cases) {
        int id = BotId(Team::CT, 0);
        Place(id, -10);
        FaceEast(id);
        StateController* brain = Brain(id);
        // 42 fits neither expected result, so both rows fail if the brain never writes the
        // distance.
        brain->variables.distanceToPatrolPoint = 42;
        // Entering the state runs the action's OnEnableAction(), the only place where WalkOnce
        // sets its destination. WalkEveryFrame sets a new one each frame, so its path is never
        // ready.
        Enter(brain, c.state);
        StepSeconds(0.7f);
        float distance = brain->variables.distanceToPatrolPoint;
        if (c.available) {
            EXPECT_GT(distance, 0.5f) << c.state;
            // The goal lies 5 m ahead, so what is left after 0.7 s cannot be much more than that.
            EXPECT_LT(distance, 5.5f) << c.state;
        } else {
            EXPECT_EQ(distance, -1) << c.state;
        }
    }
}

}  // namespace
}  // namespace kestrel
