/*
 * Checks that shared game state belongs to an engine and ends with it. Parts are made on demand
 * through GameContext, while Beacon and Gauge stand for the scene singleton and the registered
 * views. The second test fills all of these under one engine, destroys it and expects a new engine
 * to start from defaults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/views/RegisteredView.h"

namespace kestrel {
namespace {

// The default is not zero, so a freshly made part can be told from zeroed memory.
struct Tally {
    int count = 3;
};

class Beacon : public SceneSingleton<Beacon> {};

class Gauge : public engine::Component, public RegisteredView<Gauge> {};

int GaugeCount() {
    int n = 0;
    Gauge::Raise([&](Gauge&) { ++n; });
    return n;
}

TEST(GameContextTest, APartIsMadeOnFirstUseAndStaysTheSameObject) {
    engine::Engine game;
    Tally& tally = GameContext::Get().Part<Tally>();
    EXPECT_EQ(tally.count, 3);
    tally.count = 8;
    EXPECT_EQ(&GameContext::Get().Part<Tally>(), &tally);
    EXPECT_EQ(GameContext::Of(game).Part<Tally>().count, 8);
    EXPECT_EQ(GameInfo::Get().map, Map::Menu) << "another part starts from its own defaults";
}

TEST(GameContextTest, AFreshEngineIsAFreshGame) {
    auto first = std::make_unique<engine::Engine>();
    first->RegisterScene(0, "scene", [](engine::Scene&) {});
    first->LoadSceneNow(0);
    GameInfo::Get().map = Map::Overkill;
    GameInfo::Get().isMp = true;
    GameContext::Get().Part<Tally>().count = 40;
    engine::GameObject::Create("beacon")->AddComponent<Beacon>();
    engine::GameObject::Create("gauge")->AddComponent<Gauge>();
    ASSERT_NE(Beacon::get(), nullptr);
    ASSERT_EQ(GaugeCount(), 1);
    // The first engine must be gone before the second is made, since Get() takes no engine
    // argument.
    first.reset();

    engine::Engine second;
    EXPECT_EQ(GameInfo::Get().map, Map::Menu);
    EXPECT_FALSE(GameInfo::Get().isMp);
    EXPECT_EQ(GameContext::Get().Part<Tally>().count, 3);
    EXPECT_EQ(Beacon::get(), nullptr);
    EXPECT_EQ(GaugeCount(), 0);
}

}  // namespace
}  // namespace kestrel
