#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotService.h"
#include "game/combat/body/Character.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/game/autopilot/PilotMatchTest.h"

namespace kestrel {
namespace {

// The desktop keys and mouse.
class AutopilotTest : public test::PilotMatchTest {
protected:
    void Start(Team team) { PilotMatchTest::Start(team, AutopilotMode::Desktop); }
};

TEST_F(AutopilotTest, CarriesTheBombToASiteAndPlantsIt) {
    Start(Team::T);
    ASSERT_NE(Pilot(), nullptr);
    ASSERT_FALSE(Sites()->IsPlayerInPlantZone(*Player()));
    EXPECT_TRUE(StepUntil([&] { return Rules()->IsBombPlanted(); }, 100));
    EXPECT_EQ(Record(0)->plants, 1);
    EXPECT_NE(Sites()->currentPlant, Plant::None);
    // Once planted the pilot guards the site instead.
    StepSeconds(0.5f);
    EXPECT_EQ(Pilot()->Task(), PilotTask::Guard);
}

TEST_F(AutopilotTest, KillsAStandingEnemyInFrontOfIt) {
    Start(Team::CT);
    int victim = FirstBotOf(Team::T);
    ASSERT_GE(victim, 0);
    // Every other enemy far away behind walls, so the one in front is the only one in sight.
    Teleport(victim, InFront(7));
    ASSERT_TRUE(StepUntil([&] { return Record(victim)->dead; }, 8));
    EXPECT_GE(Record(0)->kills, 1);
    EXPECT_GT(Record(0)->shots, 0);
}

TEST_F(AutopilotTest, DefusesAPlantedBomb) {
    Start(Team::CT);
    Sites()->SetBombPlanted(Plant::A, true);
    ASSERT_TRUE(Rules()->IsBombPlanted());
    ASSERT_FALSE(Sites()->IsPlayerInPlantZone(*Player()));
    EXPECT_TRUE(StepUntil([&] { return Rules()->IsBombDefused(); }, float(BotsClassicRoundManager::kBombTime)));
    EXPECT_EQ(Record(0)->defuses, 1);
}

TEST_F(AutopilotTest, EveryLifeGetsItsOwnPilotAndNoHeldControlsCarryOver) {
    Start(Team::T);
    StepSeconds(0.5f);
    Autopilot* first = Pilot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(service->Lives(), 1);
    Kill(0, FirstBotOf(Team::CT));
    StepFrames(2);
    EXPECT_EQ(Pilot(), nullptr);
    for (const char* action : {"Fire", "Interact"}) EXPECT_FALSE(input->Action(action)->IsPressed()) << action;
    EXPECT_EQ(input->Action("Move")->ReadVector2(), engine::Vector2(0.f));
    // The rest of the round without the local player, then the next one.
    WipeOut(Team::T);
    ASSERT_TRUE(StepToNextRound(15));
    StepFrames(2);
    ASSERT_NE(Pilot(), nullptr);
    EXPECT_EQ(service->Lives(), 2);
    EXPECT_EQ(Pilot()->GetGameObject(), Player()->GetGameObject());
}

}  // namespace
}  // namespace kestrel
