#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "game/bots/Bot.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/Character.h"
#include "game/foundation/GameInfo.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/SpawnPoint.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

using engine::Vector3;

class RosterTest : public test::MatchSceneTest {
protected:
    int PointsOf(Team team) const {
        int n = 0;
        for (const auto& [point, claimed] : Roster()->GetSpawnPoints()) n += point->team == team;
        return n;
    }
};

TEST_F(RosterTest, OneBotPerSpawnPointLessThePlayersPlaceWithIdsInCreationOrder) {
    StartMatch(Team::T);
    const auto& roster = Roster()->GetPlayersData();
    int ct = PointsOf(Team::CT), t = PointsOf(Team::T);
    ASSERT_GT(ct, 0);
    ASSERT_GT(t, 1);
    ASSERT_EQ(static_cast<int>(roster.size()), ct + t);
    EXPECT_EQ(roster[0]->actorId, 0);
    EXPECT_EQ(roster[0]->team, Team::T);
    for (int i = 1; i < static_cast<int>(roster.size()); ++i) {
        EXPECT_EQ(roster[i]->actorId, i);
        EXPECT_EQ(roster[i]->team, i <= ct ? Team::CT : Team::T) << i;
    }
    EXPECT_EQ(GameResultsHolder::Get().myPlayerData, roster[0]);
    EXPECT_TRUE(roster[0]->canPlantBomb);
    EXPECT_FALSE(roster[0]->canDefuseBomb);
    // Every entry has a body: the player's Character, the others Bots named after side and nickname.
    EXPECT_EQ(Roster()->GetCharacters().size(), roster.size());
    ASSERT_NE(Player(), nullptr);
    auto* bot = dynamic_cast<Bot*>(Body(1));
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->GetGameObject()->Name(), "CT_" + roster[1]->nickname);
}

TEST_F(RosterTest, ThePlayerFacesLevelAndBotsTakeTheFirstPointsOfTheirSide) {
    StartMatch(Team::CT);
    Vector3 forward = Player()->GetTransform()->Forward();
    EXPECT_NEAR(forward.y, 0, 1e-4f);
    std::vector<Vector3> ctPoints;
    for (const auto& [point, claimed] : Roster()->GetSpawnPoints())
        if (point->team == Team::CT) ctPoints.push_back(point->GetTransform()->Position());
    // The first CT bot stands on the first CT point unless the player took it.
    Vector3 botFeet = Body(1)->GetTransform()->Position();
    Vector3 playerFeet = Player()->GetTransform()->Position();
    Vector3 expected = glm::length(playerFeet - ctPoints[0]) < 0.01f ? ctPoints[1] : ctPoints[0];
    // Level with the point; the agent may settle the feet onto the walkable surface.
    EXPECT_LT(glm::length(Vector3(botFeet.x - expected.x, 0, botFeet.z - expected.z)), 0.01f);
}

TEST_F(RosterTest, EveryUsedSpawnPointIsClaimedForThreeSeconds) {
    StartMatch();
    auto claimed = [this] {
        int n = 0;
        for (const auto& [point, isClaimed] : Roster()->GetSpawnPoints()) n += isClaimed;
        return n;
    };
    EXPECT_EQ(claimed(), static_cast<int>(Roster()->GetPlayersData().size()));
    StepSeconds(2.8f);
    EXPECT_GT(claimed(), 0);
    StepSeconds(0.3f);
    EXPECT_EQ(claimed(), 0);
}

TEST_F(RosterTest, TheNextRoundSpawnsTheSameRecordsAgain) {
    StartMatch();
    size_t size = Roster()->GetPlayersData().size();
    WipeOut(Team::T);
    ASSERT_TRUE(StepToNextRound());
    EXPECT_EQ(Roster()->GetPlayersData().size(), size);
    for (const auto& r : Roster()->GetPlayersData()) EXPECT_FALSE(r->dead) << r->actorId;
    EXPECT_EQ(Roster()->GetCharacters().size(), size);
}

TEST_F(RosterTest, TheBombAsKillerIsAThrowAwayRecord) {
    StartMatch();
    size_t size = Roster()->GetPlayersData().size();
    auto bomb = Roster()->GetPlayerData(-1);
    EXPECT_EQ(bomb->nickname, "bomb");
    EXPECT_EQ(bomb->team, Team::T);
    EXPECT_EQ(Roster()->GetPlayersData().size(), size);
    EXPECT_EQ(Roster()->GetPlayerData(999), nullptr);
}

// A map that lacks spawn points for a side: one clear line per side, the bodies that fit, and a
// match that still ends its rounds.
TEST_F(RosterTest, TooFewSpawnPointsLogOnceAndTheMatchRunsWithTheBodiesThatFit) {
    engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(Map::Result));
    auto* point = engine::GameObject::Create("ct")->AddComponent<SpawnPoint>();
    point->team = Team::CT;
    point->availableGameModes = {GameMode::Classic};
    GameInfo::Get().playerTeam = Team::T;
    auto* roster = engine::GameObject::Create("roster")->AddComponent<BotsPlayersManager>();
    engine::LogCapture log;
    auto reports = [&log] {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.find("No free spawn point") != std::string::npos;
        return n;
    };
    roster->Spawn();
    ASSERT_EQ(roster->GetPlayersData().size(), 2u);  // the player and one CT bot
    EXPECT_EQ(roster->GetCharacters().size(), 1u);
    EXPECT_TRUE(roster->GetPlayersData()[0]->dead);  // no body, so no living T keeps the round open
    EXPECT_EQ(reports(), 1);
    StepSeconds(4);
    roster->ClearSpawned();
    roster->Spawn();
    EXPECT_EQ(reports(), 1) << "once per side and match";
}

}  // namespace
}  // namespace kestrel
