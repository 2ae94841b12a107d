/*
 * Plays out planting and defusing with a real match scene, using the on-screen buttons and moving
 * the player by teleport. Progress grows with physics steps while a button is held, so the tests
 * press once, advance a number of steps and then look at the rules, the sites, the message and the
 * player's record. A step is also needed after a move before the buttons notice the new place.
 */
#include <gtest/gtest.h>

#include "game/combat/body/Character.h"
#include "game/hud/bomb/BombButton.h"
#include "game/hud/bomb/BombInfoManager.h"
#include "game/hud/bomb/DefuseButton.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/services/Analytics.h"
#include "tests/support/MatchSceneTest.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

using engine::Vector3;

class BombTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        // Asked for before the match starts, so that bots don't disturb the long holds.
        StandingBots();
        Analytics::SetSink(&analytics);
        Analytics::Init();
    }
    void TearDown() override {
        // The recording sink dies with the fixture, so it is detached before the rest is torn
        // down.
        Analytics::SetSink(nullptr);
        MatchSceneTest::TearDown();
    }
    test::RecordingAnalyticsSink analytics;
    // Physics steps of 0.02 s, one per frame.
    void Steps(int n) { StepFrames(n, 0.02f); }
    // The step after the teleport lets the buttons update whether they are shown.
    void StandAt(const Vector3& feet) {
        Teleport(0, feet);
        Steps(1);
    }
    std::string Message() const { return BombInfoManager::get()->desc->GetText(); }
    // 200 units along z from the centre of site A, which lies outside both sites.
    Vector3 Outside() const { return SiteCentre(Plant::A) + Vector3(0, 0, 200); }
};

TEST_F(BombTest, HoldingThePlantButtonInsideASitePlantsAfterAbout142Steps) {
    StartMatch(Team::T);
    StandAt(SiteCentre(Plant::B));
    BombButton* button = BombButton::get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsShown());
    button->Press();
    // A press inside a site starts the progress at 0.01 at once, before any step.
    EXPECT_FLOAT_EQ(button->bombPlantProgress(), 0.01f);
    // After 100 steps, or 2 s, the plant must be unfinished; after 145 steps, or 2.9 s, it must be
    // done. The two checks enclose the expected 142 steps without depending on the exact one.
    Steps(100);
    EXPECT_EQ(Message(), "PLANTING...");
    EXPECT_FALSE(Rules()->IsBombPlanted());
    Steps(45);
    EXPECT_TRUE(Rules()->IsBombPlanted());
    EXPECT_EQ(Sites()->currentPlant, Plant::B);
    EXPECT_TRUE(Sites()->bombB->ActiveSelf());
    EXPECT_EQ(Message(), "BOMB PLANTED");
    EXPECT_EQ(Record(0)->plants, 1);
    // The player's own plant is reported once; a plant set directly through the sites is not, as
    // the defuse test checks.
    EXPECT_EQ(analytics.Count("Game/Bomb planted"), 1);
    EXPECT_EQ(BombButton::get(), nullptr);  // gone for the round
    StepSeconds(2.1f);
    EXPECT_FALSE(BombInfoManager::get()->IsVisible());
}

TEST_F(BombTest, APressOutsideASiteIsRefusedAndNeverGrows) {
    StartMatch(Team::T);
    StandAt(SiteCentre(Plant::A));
    BombButton* button = BombButton::get();
    ASSERT_TRUE(button->IsShown());
    // Teleports without a step on purpose, so the button doesn't yet know that the player has
    // left.
    Teleport(0, Outside());
    button->Press();  // the button was still shown from the last step
    // -1 marks a refused hold. It stays there through the 11 steps back inside the site, so
    // walking in with the finger still down can't start a plant.
    EXPECT_FLOAT_EQ(button->bombPlantProgress(), -1);
    StandAt(SiteCentre(Plant::A));
    Steps(10);
    EXPECT_FLOAT_EQ(button->bombPlantProgress(), -1);
    EXPECT_EQ(Message(), "CAN'T PLANT HERE");
    // Releasing clears the hold; a new press restarts from 0.01.
    button->Release();
    button->Press();
    EXPECT_FLOAT_EQ(button->bombPlantProgress(), 0.01f);
    // Leaving the site hides the button and also ends the touch, so the hold isn't still active
    // when the button returns.
    StandAt(Outside());
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->touched());
}

TEST_F(BombTest, DefusingAtThePlantedSiteWinsTheRoundForCT) {
    StartMatch(Team::CT);
    StandAt(SiteCentre(Plant::B));
    DefuseButton* button = DefuseButton::get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsShown()) << "nothing to defuse yet";
    // Plants directly through the sites, with true so that the listeners, and with them the rules,
    // are told.
    Sites()->SetBombPlanted(Plant::A, true);
    // The player still stands at B. A planted bomb alone doesn't show the button; it has to be at
    // the player's site.
    Steps(1);
    EXPECT_FALSE(button->IsShown()) << "the bomb is at A";
    StandAt(SiteCentre(Plant::A));
    EXPECT_TRUE(button->IsShown());
    button->Press();
    // The hold is timed like a plant: unfinished after 100 steps, complete after 145.
    Steps(100);
    EXPECT_EQ(Message(), "DEFUSING...");
    Steps(45);
    EXPECT_TRUE(Rules()->IsBombDefused());
    ASSERT_TRUE(Rules()->IsRoundEnded());
    EXPECT_EQ(Rules()->ctWinsCount, 1);
    EXPECT_EQ(Message(), "BOMB DEFUSED");
    EXPECT_EQ(Record(0)->defuses, 1);
    EXPECT_EQ(analytics.Count("Game/Bomb defused"), 1);
    EXPECT_EQ(analytics.Count("Game/Bomb planted"), 0) << "a plant by the rules themselves is not the player's";
    EXPECT_EQ(DefuseButton::get(), nullptr);
}

TEST_F(BombTest, SitesAnswerZonesAndTheNearestPlant) {
    StartMatch(Team::T);
    CharacterBehaviour* player = Player();
    StandAt(SiteCentre(Plant::A));
    EXPECT_TRUE(Sites()->IsPlayerInPlantZone(*player));
    EXPECT_EQ(Sites()->GetNearestPlant(*player), Plant::A);
    // Switches the team on the live record, so the same player at the same spot is now judged as
    // CT.
    Record(0)->team = Team::CT;
    EXPECT_FALSE(Sites()->IsPlayerInPlantZone(*player)) << "CT need a planted bomb";
    // With false the site is marked as planted but nobody is informed. The zone check below
    // therefore passes while the rules still know of no bomb.
    Sites()->SetBombPlanted(Plant::A, false);
    EXPECT_TRUE(Sites()->IsPlayerInPlantZone(*player));
    EXPECT_FALSE(Rules()->IsBombPlanted()) << "no listeners were told";
    // Exactly between the two bombs: B.
    Vector3 a = Sites()->bombA->GetTransform()->Position(), b = Sites()->bombB->GetTransform()->Position();
    // At the midpoint both distances are equal, which shows how a tie is decided.
    Teleport(0, (a + b) * 0.5f);
    EXPECT_EQ(Sites()->GetNearestPlant(*player), Plant::B);
    // A new round forgets the plant made above and hides its bomb object.
    Sites()->OnRoundStart();
    EXPECT_EQ(Sites()->currentPlant, Plant::None);
    EXPECT_FALSE(Sites()->bombA->ActiveSelf());
}

}  // namespace
}  // namespace kestrel
