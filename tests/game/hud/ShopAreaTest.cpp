/*
 * Checks where the shop button appears, how the shop opens and closes and which radius each map
 * uses. The player is teleported to a chosen distance from a spawn point, and the button's canvas
 * group is read once the periodic area check and the fade have had time to run. Opening and
 * closing also reach the player's body, which frees or captures the cursor at once while the panel
 * is still moving. The radius tests at the end need no match: they put a map definition in place
 * and ask for the radius directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/LoadedMap.h"
#include "game/foundation/listeners/IOnChatVisibleStateChanged.h"
#include "game/hud/shop/GameShopAreaChecker.h"
#include "game/match/SpawnPoint.h"
#include "game/world/MapLibrary.h"
#include "tests/game/hud/ShopFixture.h"

namespace kestrel {
namespace {

using engine::Vector3;
using test::ShopFixture;

class ShopAreaTest : public ShopFixture {
protected:
    // The own spawn point furthest along +X: stepping further that way moves away from all the others.
    Vector3 EdgeSpawnPoint(Team team) const {
        // Starts far below any map coordinate, so the first matching point replaces it. If the
        // team has no spawn point, this far-off value is returned.
        Vector3 edge(-1e9f);
        for (SpawnPoint* point : engine->FindObjectsOfType<SpawnPoint>(true))
            if (point->team == team && point->GetTransform()->Position().x > edge.x)
                edge = point->GetTransform()->Position();
        return edge;
    }
    void StandAt(const Vector3& feet) {
        Teleport(0, feet);
        StepSeconds(1);  // a check (at most 0.6 s apart) and the fade
    }
    // Visible, usable and blocking rays must agree. During a fade neither this nor ButtonHidden
    // need hold, which is why the radius test asks for both.
    bool ButtonShown() const {
        auto* group = ShopButton()->canvasGroup.Get();
        return group->Alpha() == 1 && group->Interactable() && group->BlocksRaycasts();
    }
    bool ButtonHidden() const {
        auto* group = ShopButton()->canvasGroup.Get();
        return group->Alpha() == 0 && !group->Interactable() && !group->BlocksRaycasts();
    }
};

struct AreaCase {
    float distance;
    bool shown;
};

class ShopAreaRadiusTest : public ShopAreaTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ShopAreaRadiusTest, OnDesert2TheButtonShowsWithinThreeMetresOfAnOwnSpawnPoint) {
    StartMatch(Team::CT);
    ASSERT_NE(ShopButton(), nullptr);
    // The distances 2.9 and 3.1 lie just either side of the 3 m radius. Moving out from the
    // outermost point along +X keeps the other own points from bringing the button back.
    StandAt(EdgeSpawnPoint(Team::CT) + Vector3(GetParam().distance, 0, 0));
    EXPECT_EQ(ButtonShown(), GetParam().shown);
    EXPECT_EQ(ButtonHidden(), !GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Distances, ShopAreaRadiusTest,
                         ::testing::Values(AreaCase{0, true}, AreaCase{2.9f, true}, AreaCase{3.1f, false},
                                           AreaCase{20, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so metres
                             // become whole decimetres: 2.9 gives "At29dm".
                             return "At" + std::to_string(static_cast<int>(info.param.distance * 10)) + "dm";
                         });

TEST_F(ShopAreaTest, TheOtherTeamsSpawnPointsOpenNoShop) {
    StartMatch(Team::T);
    StandAt(EdgeSpawnPoint(Team::CT));
    EXPECT_TRUE(ButtonHidden());
    // The second half shows that the button does work in this match, so its absence at the other
    // side's point is due to the team.
    StandAt(EdgeSpawnPoint(Team::T));
    EXPECT_TRUE(ButtonShown());
}

TEST_F(ShopAreaTest, AnOpenChatHidesTheButtonInsideTheArea) {
    StartMatch(Team::CT);
    StandAt(EdgeSpawnPoint(Team::CT));
    ASSERT_TRUE(ButtonShown());
    // The chat state arrives as an event to the listeners; the player stays where he is, so only
    // the chat can account for the button's going and coming back.
    Util::Raise<IOnChatVisibleStateChanged>([](IOnChatVisibleStateChanged& l) { l.OnChatVisibleStateChanged(true); });
    StepSeconds(1);
    EXPECT_TRUE(ButtonHidden());
    Util::Raise<IOnChatVisibleStateChanged>([](IOnChatVisibleStateChanged& l) { l.OnChatVisibleStateChanged(false); });
    StepSeconds(1);
    EXPECT_TRUE(ButtonShown());
}

TEST_F(ShopAreaTest, TheButtonOpensTheShopAndBackClosesIt) {
    StartMatch(Team::CT);
    StandAt(EdgeSpawnPoint(Team::CT));
    // Tells the body that the shop is closed so that it captures the cursor, giving the tap below
    // a captured cursor to release.
    Player()->OnGameShopStateChanged(false);
    ASSERT_TRUE(Player()->IsCursorLocked());
    Tap(ShopButton()->GetGameObject());
    EXPECT_TRUE(Shop()->IsShopVisible());
    EXPECT_FALSE(Player()->IsCursorLocked());  // the body heard the shop open
    // No time has passed since the tap, so the panel is still at the bottom of its slide; 0.7 s
    // later it has arrived.
    EXPECT_EQ(Shop()->rectTransform->AnchoredPosition().y, -GameShopScreensManager::kSlideDistance);
    StepSeconds(0.7f);
    EXPECT_EQ(Shop()->canvasGroup->Alpha(), 1);
    EXPECT_NEAR(Shop()->rectTransform->AnchoredPosition().y, 0, 1e-3f);

    TapBack();
    EXPECT_TRUE(Player()->IsCursorLocked());
    // Input is cut off as soon as the shop is closed, while IsShopVisible stays true until the
    // fade ends, between 0.2 s and 0.5 s later.
    EXPECT_FALSE(Shop()->canvasGroup->Interactable());
    StepSeconds(0.2f);
    EXPECT_TRUE(Shop()->IsShopVisible());  // still fading out
    StepSeconds(0.3f);
    EXPECT_FALSE(Shop()->IsShopVisible());
    EXPECT_EQ(Shop()->canvasGroup->Alpha(), 0);
}

TEST_F(ShopAreaTest, ReopeningDuringTheFadeOutKeepsTheShopOpen) {
    StartMatch(Team::CT);
    Shop()->SetWeaponShopVisible(true);
    StepSeconds(0.7f);
    Shop()->HandleBackButton();
    StepSeconds(0.2f);
    // Comes 0.2 s into the fade-out. The 0.7 s wait after it runs past the moment the first
    // closing would have hidden the shop, so a leftover hide would show up here.
    Shop()->SetWeaponShopVisible(true);
    StepSeconds(0.7f);
    EXPECT_TRUE(Shop()->IsShopVisible());
    EXPECT_EQ(Shop()->canvasGroup->Alpha(), 1);
}

TEST_F(ShopAreaTest, EveryRoundsClassicBodyFindsThatRoundsShopButton) {
    StartMatch(Team::CT);
    // A second checker on the same body would drive the same button, so exactly one is expected.
    EXPECT_EQ(Player()->GetGameObject()->GetComponents<GameShopAreaChecker>().size(), 1u);
    EXPECT_EQ(Player()->GetComponent<GameShopAreaChecker>()->shopBtn, ShopButton());
    WipeOut(Team::T);
    ASSERT_TRUE(StepToNextRound());
    StepFrames(2);
    ASSERT_NE(ShopButton(), nullptr);
    // Both sides are looked up again after the round change: the checker on the present body must
    // point at the present button, not at the one from the round before.
    EXPECT_EQ(Player()->GetComponent<GameShopAreaChecker>()->shopBtn, ShopButton());
}

struct RadiusCase {
    Map map;
    float radius;
};

class ShopRadiusTest : public ::testing::TestWithParam<RadiusCase> {};

TEST_P(ShopRadiusTest, TightMapsHaveTheSmallerRadius) {
    engine::Engine game;
    // Writes the definition by hand instead of loading a scene; the radius is read from whichever
    // map is set here.
    LoadedMap::Get().definition = world::MapLibrary::Shared().Find(MapsManager::GetMapId(GetParam().map));
    ASSERT_NE(LoadedMap::Get().definition, nullptr);
    EXPECT_EQ(GameShopAreaChecker::LoadedMapShopRadius(), GetParam().radius);
}

TEST(ShopRadius, WithoutALoadedMapTheDefaultHolds) {
    engine::Engine game;
    // No definition is set in this test, so the expected value is the checker's own default and
    // not a map's.
    EXPECT_EQ(GameShopAreaChecker::LoadedMapShopRadius(), GameShopAreaChecker::kDefaultShopRadius);
}

// The map id becomes the test's name, so each map listed needs an id that is unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Maps, ShopRadiusTest,
                         ::testing::Values(RadiusCase{Map::Dust, 3}, RadiusCase{Map::Inferno, 3},
                                           RadiusCase{Map::_3000, 5}, RadiusCase{Map::Mirage, 5},
                                           RadiusCase{Map::Skyscraper, 5}),
                         [](const auto& info) { return MapsManager::GetMapId(info.param.map); });

}  // namespace
}  // namespace kestrel
