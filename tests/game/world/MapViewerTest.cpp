/*
 * Builds two other views of a map, the menu backdrop and the map viewer, and tries to fill a scene
 * from an unknown map. Each test registers a scene whose callback does the building, loads it at
 * once, and then looks through the scene's root objects by name. The viewer test also injects
 * input and lets time run to see the camera move.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "game/match/PatrolPoint.h"
#include "game/match/SpawnPoint.h"
#include "game/world/MapParser.h"
#include "game/world/MapSceneLoader.h"
#include "game/world/MapScenes.h"
#include "game/world/viewer/FlyCamera.h"
#include "game/world/viewer/MapMarkerGizmos.h"
#include "game/world/viewer/MapViewer.h"
#include "tests/game/world/MapTestFiles.h"
#include "tests/support/EngineTest.h"

namespace kestrel::world {
namespace {

class MapViewsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The minimal text has no menuCameraPath, so the pointer adds one. Its second stop, (4, 5,
        // 6), is what the backdrop test reads back.
        map = *MapParser::ParseText(test::MinimalMapWith("/menuCameraPath", R"([{"position": [1, 2, 3], "rotation": [10, 20, 0]},
                                                                                {"position": [4, 5, 6], "rotation": [0, 90, 0]}])"),
                                    "x.json")
                   .map;
    }
    // Looks at root objects alone, not their children, and gives null when no name matches.
    engine::GameObject* Root(const std::string& name) {
        for (auto* go : engine->ActiveScene()->RootObjects())
            if (go->Name() == name) return go;
        return nullptr;
    }
    MapDefinition map;
};

TEST_F(MapViewsTest, TheBackdropHasTheLookOfTheMapButNoMatchMarkers) {
    engine->RegisterScene(0, "menu", [&](engine::Scene&) { MapSceneLoader::LoadBackdrop(map); });
    engine->LoadSceneNow(0);
    EXPECT_TRUE(engine->FindObjectsOfType<SpawnPoint>(true).empty());
    EXPECT_TRUE(engine->FindObjectsOfType<PatrolPoint>(true).empty());
    ASSERT_NE(Root(MapSceneLoader::kGeometryRootName), nullptr);
    auto* path = Root(MapSceneLoader::kMenuCameraPathName);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(path->GetTransform()->GetChild(1)->Position(), engine::Vector3(4, 5, 6));
}

TEST_F(MapViewsTest, TheViewerDrawsEveryMarkerAndFliesWhereItIsSteered) {
    // The engine takes ownership of the service; the raw pointer is kept to inject input later.
    auto* input = engine->AddService(std::make_unique<engine::InputService>());
    engine->RegisterScene(0, "viewer", [&](engine::Scene&) { MapViewer::Build(map); });
    engine->LoadSceneNow(0);
    auto* gizmos = Root(MapMarkerGizmos::kRootName);
    ASSERT_NE(gizmos, nullptr);
    // 2 spawn posts; 5 patrol pads with 2 look spots each; 2 sites with a bomb each; 1 ladder.
    EXPECT_EQ(gizmos->GetTransform()->ChildCount(), 2 + 5 * 3 + 2 * 2 + 1);

    auto* camera = Root(MapViewer::kCameraName);
    ASSERT_NE(camera, nullptr);
    // One frame runs before the starting pose is read, so a change made in that frame is not taken
    // for steering.
    StepFrames(1);
    engine::Vector3 start = camera->GetTransform()->Position();
    engine::Vector3 forward = camera->GetTransform()->Forward();
    input->InjectVector2("Move", {0, 1});
    StepSeconds(0.5f);
    engine::Vector3 moved = camera->GetTransform()->Position() - start;
    // The dot product gives the distance covered along the starting forward direction, which
    // should be time times speed. The tolerance of 0.3 leaves room for how the half second divides
    // into frames.
    EXPECT_NEAR(glm::dot(moved, forward), 0.5f * camera->GetComponent<FlyCamera>()->speed, 0.3f);
}

TEST_F(MapViewsTest, AMissingMapFillsNothingAndSaysSo) {
    // Has to exist before the scene is loaded, because the message is logged during the load.
    engine::LogCapture log;
    engine->RegisterScene(3, "map", [&](engine::Scene& s) { EXPECT_FALSE(MapScenes::Populate(s, "no_such_map")); });
    engine->LoadSceneNow(3);
    EXPECT_TRUE(engine->ActiveScene()->RootObjects().empty());
    EXPECT_TRUE(log.Contains("error: map \"no_such_map\" is missing or broken; its scene stays empty"));
}

}  // namespace
}  // namespace kestrel::world
