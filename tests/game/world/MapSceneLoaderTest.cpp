/*
 * Loads a small JSON map into a running engine and checks the scene that comes out: patrol points,
 * bomb sites, spawn points, geometry, ladders and navigation. The fixture parses the text into its
 * own map, registers a scene that builds from that map, and loads it at once. The tests then
 * compare live objects and managers with the numbers in the text, so the two must be changed
 * together. Two tests also run the scene check, once on a sound scene and once on one spoiled by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/time/Coroutine.h"
#include "game/bots/BotsWaypointsManager.h"
#include "game/combat/LaddersManager.h"
#include "game/match/PatrolPoint.h"
#include "game/match/SpawnPoint.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/world/MapParser.h"
#include "game/world/MapSceneLoader.h"
#include "game/world/MapValidator.h"
#include "game/world/SolidGeometry.h"
#include "tests/game/world/MapTestFiles.h"
#include "tests/support/EngineTest.h"

namespace kestrel::world {
namespace {

using engine::GameObject;
using engine::Transform;

class MapSceneLoaderTest : public test::EngineTest {
protected:
    void Load(const std::string& text) {
        // Installed just when none is found, so that a second Load in the same test does not
        // install another.
        if (!engine::CoroutineService::Find()) engine::CoroutineService::Install(*engine);
        auto r = MapParser::ParseText(text, "x.json");
        // The assertion macro returns from the function it stands in, which is why Load has to
        // return void. The parser's errors are printed with the failure.
        ASSERT_TRUE(r.map) << ::testing::PrintToString(r.errors);
        map = *r.map;
        // The callback reads the fixture's map when the scene is loaded, not when it is
        // registered, so map must be filled before LoadSceneNow.
        engine->RegisterScene(3, "map", [this](engine::Scene&) { MapSceneLoader::LoadMatch(map); });
        engine->LoadSceneNow(3);
        StepFrames(1);
    }
    // Gives the first point with the name, or null, so names in a test map must differ and callers
    // check the result first where it may be missing.
    PatrolPoint* Point(const std::string& name) {
        for (auto* p : engine->FindObjectsOfType<PatrolPoint>(true))
            if (p->Name() == name) return p;
        return nullptr;
    }
    MapDefinition map;
};

TEST_F(MapSceneLoaderTest, SitePointsLieUnderTheBombSitesAndOrdinaryOnesDoNot) {
    Load(test::MinimalMapText());
    for (const char* name : {"A Bomb", "A Guard", "B Bomb", "B Guard"}) {
        ASSERT_NE(Point(name), nullptr) << name;
        EXPECT_TRUE(Point(name)->IsNearBomb()) << name;
    }
    EXPECT_FALSE(Point("Mid")->IsNearBomb());
    auto* sites = BombPlaceManager::get();
    ASSERT_NE(sites, nullptr);
    EXPECT_EQ(sites->aBombPatrolPoint.Get(), Point("A Bomb"));
    EXPECT_EQ(sites->bBombPatrolPoint.Get(), Point("B Bomb"));
    // The bomb point is held apart from the list, so of the two points under site B just the guard
    // is counted here.
    ASSERT_EQ(sites->bPatrolPoints.size(), 1u);
    EXPECT_EQ(sites->bPatrolPoints[0].Get(), Point("B Guard"));
    EXPECT_FALSE(sites->bombA->ActiveSelf());  // hidden until a plant
    EXPECT_EQ(sites->bombA->GetTransform()->Position(), engine::Vector3(11, 0, 11));
    // Site A's box runs from (8, -1, 8) to (14, 4, 14), so (11, 0.1, 11) is inside and y = 5 is
    // above its top. Site B has the same y and z ranges but x from -14 to -8, so x alone keeps the
    // point out of it.
    EXPECT_TRUE(sites->IsInsideSite(Plant::A, {11, 0.1f, 11}));
    EXPECT_FALSE(sites->IsInsideSite(Plant::A, {11, 5, 11}));  // strict on y as well
    EXPECT_FALSE(sites->IsInsideSite(Plant::B, {11, 0.1f, 11}));
}

TEST_F(MapSceneLoaderTest, TheWaypointRootCollectsEveryPointAndLookSpotsAreChildren) {
    Load(test::MinimalMapText());
    auto* root = BotsWaypointsManager::get();
    ASSERT_NE(root, nullptr);
    // One ordinary point, plus a bomb point and a guard for each of the two sites: 1 + 2 + 2 = 5.
    EXPECT_EQ(root->patrolPoints.size(), 5u);
    PatrolPoint* mid = Point("Mid");
    ASSERT_EQ(mid->GetTransform()->ChildCount(), 2);
    // The second look spot in the text, which shows that their order is kept. Mid stands at the
    // origin, so (5, 1.5, 0) is also the world position.
    EXPECT_EQ(mid->GetTransform()->GetChild(1)->Position(), engine::Vector3(5, 1.5f, 0));
    EXPECT_FLOAT_EQ(mid->radius, 1);
    EXPECT_EQ(Point("A Guard")->preferredTeam, Team::CT);
    EXPECT_TRUE(MapValidator::ValidateScene(*engine->ActiveScene()).empty());
}

TEST_F(MapSceneLoaderTest, SpawnPointsKeepMapOrder) {
    std::string text = test::MinimalMapText();
    // The minimal map has two spawn points, so indexes 2 and 3 append, and 2 must come before 3.
    // The teams then run CT, T, CT, T, an order that grouping by team would break.
    text = test::Patch(text, "/spawnPoints/2", R"({"team": "CT", "modes": ["GunGame"], "position": [3, 0, 10]})");
    text = test::Patch(text, "/spawnPoints/3", R"({"team": "T", "modes": ["Classic"], "position": [3, 0, -10]})");
    Load(text);
    auto points = engine->FindObjectsOfType<SpawnPoint>();
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i]->GetTransform()->Position(), map.spawnPoints[i].position) << i;
        EXPECT_EQ(points[i]->team, map.spawnPoints[i].team) << i;
    }
    // Point 1 is authored for Classic and GunGame, point 2 for GunGame alone.
    EXPECT_TRUE(points[1]->IsAvailableIn(GameMode::GunGame));
    EXPECT_FALSE(points[2]->IsAvailableIn(GameMode::Classic));
    // Turned by the authored yaw only.
    EXPECT_NEAR(points[1]->GetTransform()->Forward().z, -1, 1e-5);
}

TEST_F(MapSceneLoaderTest, GeometryIsTaggedBySurfaceAndLaddersTrackTheirManager) {
    Load(test::MinimalMapText());
    // The geometry root has to be the first root object, and its children follow the order of the
    // map's solids: the dirt box, then the metal ramp.
    auto* geometry = engine->ActiveScene()->RootObjects()[0];
    ASSERT_EQ(geometry->Name(), MapSceneLoader::kGeometryRootName);
    ASSERT_EQ(geometry->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(geometry->GetTransform()->GetChild(0)->GetGameObject()->Tag(), "Dirt");
    EXPECT_EQ(geometry->GetTransform()->GetChild(1)->GetGameObject()->Tag(), "Metal");

    auto* ladders = LaddersManager::get();
    ASSERT_NE(ladders, nullptr);
    ASSERT_EQ(ladders->ladders.size(), 1u);
    GameObject* body = GameObject::Create("Body");
    ladders->SetPlayer(body->GetTransform());
    // The ladder stands at x = 15 and its box reaches 0.5 to each side and from y = 0 to 4, so y =
    // 1 is well inside. Time is stepped after each move so that the manager can take up the new
    // position.
    body->GetTransform()->SetPosition({15, 1, 0});
    StepSeconds(0.1f);
    EXPECT_TRUE(ladders->IsPlayerOnLadder());
    body->GetTransform()->SetPosition({15, 4, 0});  // on the top face: outside, the test is strict
    StepSeconds(0.1f);
    EXPECT_FALSE(ladders->IsPlayerOnLadder());
}

// Colliders, meshes, navigation and the checks all place a solid the same way.
TEST_F(MapSceneLoaderTest, SolidObjectsAreTurnedAsTheirGeometry) {
    Load(test::MinimalMapText());
    Transform* ramp = engine->ActiveScene()->RootObjects()[0]->GetTransform()->GetChild(1);
    SolidGeometry shape(map.geometry[1]);
    // Two opposite corners at half the ramp's size of 2 by 1 by 4. With a yaw of 90 a turn the
    // wrong way would send them to other places, so comparing them catches a wrong sign as well as
    // a wrong centre.
    for (Vector3 corner : {Vector3(1, 0.5f, 2), Vector3(-1, -0.5f, -2)})
        EXPECT_LT(glm::length(ramp->TransformPoint(corner) - shape.ToWorld(corner)), 1e-4f);
    auto* collider = ramp->GetGameObject()->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    // A ramp is a wedge: two triangular ends and three rectangular faces of two triangles each, 2
    // + 3 * 2 = 8.
    EXPECT_EQ(collider->TriangleCount(), 8);
    EXPECT_NE(engine::NavigationService::Get().GetNavMesh(), nullptr);
}

TEST_F(MapSceneLoaderTest, SceneCheckCatchesAPointOutsideTheSitesThatASiteLists) {
    Load(test::MinimalMapText());
    auto* sites = BombPlaceManager::get();
    // Spoils the live scene and leaves the map definition sound, so the finding can come just from
    // comparing the site's list with the object tree. Exactly one is expected, so one slip must
    // not be reported twice.
    sites->aPatrolPoints.emplace_back(Point("Mid"));
    auto findings = MapValidator::ValidateScene(*engine->ActiveScene());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0], "scene: patrol point \"Mid\" is listed by a site but not under the bomb sites");
}

}  // namespace
}  // namespace kestrel::world
