#include <gtest/gtest.h>

#include "game/hud/shop/GameShopAreaChecker.h"
#include "tests/game/hud/ShopFixture.h"

namespace kestrel {
namespace {

using ShopGunGameTest = test::ShopFixture;

// Even an interface that carries the shop loses it in gun game, and the body stops looking.
TEST_F(ShopGunGameTest, TheWeaponLadderHasNoShop) {
    ASSERT_NE(engine->GetResources().FindTemplate(UiSpawner::kGunGameUi), nullptr);
    AddShopTo(UiSpawner::kGunGameUi);
    StartGunGame(Team::CT, Map::Overkill);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(GameShopScreensManager::get(), nullptr);
    EXPECT_EQ(ShopButton(), nullptr);
    auto* checker = Player()->GetComponent<GameShopAreaChecker>();
    ASSERT_NE(checker, nullptr);
    StepSeconds(1);
    EXPECT_EQ(checker->shopBtn, nullptr);
    EXPECT_FALSE(checker->isBtnVisible);
}

}  // namespace
}  // namespace kestrel
