#pragma once

#include <memory>

#include "engine/store/KeyValueStore.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenService.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {

// An engine with the game's services and a fresh store in the test's data folder: a fresh game,
// whose records start from their program-start values.
class GameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::CoroutineService::Install(*engine);
        engine::TweenService::Install(*engine);
        engine::Random::InitState(1234);
        store = engine::KeyValueStore::Open(dataDir / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
    }
    void TearDown() override {
        EngineTest::TearDown();
        store.reset();
    }

    std::unique_ptr<engine::KeyValueStore> store;
};

}  // namespace kestrel::test
