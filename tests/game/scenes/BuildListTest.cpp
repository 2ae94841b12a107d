/*
 * Loads scenes by build index through the test engine and checks which objects each one holds. The
 * fixture resets the rank and loading state, then registers the build list, so a test can load a
 * scene at once. The tests go from the list itself, through the plain scenes and the map scenes,
 * to a whole trip from scene 0 to a map driven by LoadingManager.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/match/GameManager.h"
#include "game/match/LoadingManager.h"
#include "game/match/RoundManagerSpawner.h"
#include "game/match/UiSpawner.h"
#include "game/progression/RankManager.h"
#include "game/progression/XpManagerHolder.h"
#include "game/scenes/BuildList.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

class BuildListTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Rank and scene stack are reached through static accessors rather than through the
        // engine, so they are put in a known state here. The last test relies on both.
        RankManager::Get().level = 1;
        RankManager::Get().currentScore = 0;
        LoadingManager::ScenesStack().clear();
        BuildList::Register(*engine);
    }
    template <class T>
    size_t Count() const {
        return engine->FindObjectsOfType<T>().size();
    }
};

TEST_F(BuildListTest, EveryIndexButTheTwoUnusedSlotsHasAScene) {
    for (int index = 0; index < engine::Engine::kBuildListSize; ++index)
        EXPECT_EQ(engine->HasScene(index), index != 10 && index != 13) << index;
    // Capturing starts after the loop above, so the single expected line belongs to the refused
    // load of slot 13, which also leaves the active index at 0.
    engine::LogCapture log;
    engine->LoadSceneNow(13);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(BuildListTest, EverySceneHasTheOverlayAndOneXpHolder) {
    for (int index : {0, 1, 2, 7, 9, 11, 12}) {
        SCOPED_TRACE(index);
        engine->LoadSceneNow(index);
        StepFrames(1);
        EXPECT_NE(LoadingManager::get(), nullptr);
        EXPECT_EQ(Count<XpManagerHolder>(), 1u);
        EXPECT_EQ(Count<GameManager>(), 0u);
    }
}

TEST_F(BuildListTest, MapScenesCarryTheMatchFrame) {
    engine->LoadSceneNow(0);
    for (Map map : MapsManager::GetAllMapsToPlay()) {
        SCOPED_TRACE(MapsManager::GetMapId(map));
        engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
        EXPECT_NE(GameManager::get(), nullptr);
        EXPECT_NE(UiSpawner::get(), nullptr);
        EXPECT_EQ(Count<RoundManagerSpawner>(), 1u);
        EXPECT_EQ(Count<XpManagerHolder>(), 1u);
        EXPECT_NE(LoadingManager::get(), nullptr);
    }
}

TEST_F(BuildListTest, FromTheMenuToAMapBehindTheOverlay) {
    engine->LoadSceneNow(0);
    StepFrames(1);
    LoadingManager::get()->LoadScene(Map::Dust);
    StepSeconds(1.25f);
    // Dust has build index 3. The switch is done 1.25 s after the request, and by 1.85 s the
    // overlay has faded out.
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 3);
    EXPECT_EQ(LoadingManager::ScenesStack(), std::vector<Map>{Map::Dust});
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(LoadingManager::get()->canvasGroup->Alpha(), 0.f);
    EXPECT_EQ(RankManager::Get().level, 1);
}

}  // namespace
}  // namespace kestrel
