#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotService.h"
#include "game/bots/brain/StateController.h"
#include "game/combat/body/Character.h"
#include "game/match/BombPlaceManager.h"
#include "game/match/BotsClassicRoundManager.h"
#include "game/match/BotsPlayersManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

using engine::Vector3;

// A classic match on desert_2 with the pilot at the keys and the bots standing where they spawned.
class AutopilotTest : public test::MatchSceneTest {
protected:
    void Start(Team team) {
        service = &AutopilotService::Install(*engine, AutopilotMode::Desktop, 7);
        StartMatch(team);
        FreezeBots();
    }
    void FreezeBots() {
        for (CharacterBehaviour* body : Roster()->GetCharacters())
            if (auto* brain = body->GetComponent<StateController>()) brain->SetEnabled(false);
    }
    Autopilot* Pilot() const { return service->Pilot(); }
    // Steps until `done` holds, at most `seconds` of game time; true when it did.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) {
            StepFrames(1);
            if (done()) return true;
        }
        return false;
    }
    // A spot `metres` straight ahead of the player's view, on the player's floor.
    Vector3 InFront(float metres) const {
        engine::Transform* body = Player()->GetTransform();
        Vector3 ahead = body->Forward();
        ahead.y = 0;
        return body->Position() + glm::normalize(ahead) * metres;
    }
    int FirstBotOf(Team team) const {
        for (const auto& r : Side(team))
            if (r->actorId != 0) return r->actorId;
        return -1;
    }

    AutopilotService* service = nullptr;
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
