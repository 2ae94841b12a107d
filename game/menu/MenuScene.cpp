/*
 * Assembles the menu in code over a scene that already holds its backdrop. Build registers the
 * list templates, creates the manager, music and ads objects, sets the backdrop camera flying and
 * finishes with the canvas. BuildCanvas creates one canvas object and lets the template classes
 * add their screens to it in turn.
 */
#include "game/menu/MenuScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/menu/MenuTemplates.h"
#include "game/menu/play/PlaySetupTemplates.h"
#include "game/menu/settings/SettingsScreenTemplates.h"
#include "game/menu/statistics/StatisticsScreenTemplates.h"
#include "game/menu/shell/CameraTween.h"
#include "game/menu/shell/MainScreenTemplates.h"
#include "game/menu/shell/MenuManager.h"
#include "game/menu/shell/MenuScreen.h"
#include "game/services/ads/RewardedAdsScript.h"
#include "game/settings/MusicController.h"
#include "game/world/MapSceneLoader.h"

namespace kestrel {

namespace {

using engine::GameObject;

// Looks at root objects only and takes the first live one with exactly this name; null when there
// is none.
GameObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (GameObject* root : scene.RootObjects())
        if (root->IsAlive() && root->Name() == name) return root;
    return nullptr;
}


// Needs both the camera and the path among the scene's roots. If either is absent the backdrop
// simply stays still.
void AddCameraFlight(engine::Scene& scene) {
    GameObject* camera = FindRoot(scene, world::MapSceneLoader::kOverviewCameraName);
    GameObject* path = FindRoot(scene, world::MapSceneLoader::kMenuCameraPathName);
    if (!camera || !path) return;
    auto* flight = camera->AddComponent<CameraTween>();
    flight->cam.Reset(camera->GetTransform());
    engine::Vector3 centre{0, 0, 0};
    // Each child of the path is a stop of the flight, and its position also goes into the sum for
    // the centre.
    for (engine::Transform* marker : path->GetTransform()->Children()) {
        flight->camTransforms.emplace_back(marker);
        centre = centre + marker->Position();
    }
    // Guards the division when the path has no markers. The camera looks at the average of the
    // stops: x values of 0, 4 and 8 give 12 / 3 = 4, and z likewise. The average height is dropped
    // for a fixed 1.
    if (!flight->camTransforms.empty()) {
        centre = centre * (1.f / static_cast<float>(flight->camTransforms.size()));
        flight->lookAt = engine::Vector3{centre.x, 1.f, centre.z};
    }
    flight->isYoyo = true;
}

// ---- the play setup ----

// ---- settings, statistics, nickname, policy ----

}  // namespace

GameObject& MenuScene::BuildCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    MainScreenTemplates::AddTapDetector(*canvas);
    MainScreenTemplates::AddMainLayout(*canvas);
    MainScreenTemplates::AddBottomBar(*canvas);
    MainScreenTemplates::AddBlackBack(*canvas);
    PlaySetupTemplates::AddChooseSingleOrMulti(*canvas);
    PlaySetupTemplates::AddChooseTeam(*canvas);
    PlaySetupTemplates::AddMaps(*canvas);
    PlaySetupTemplates::AddRoom(*canvas);
    SettingsScreenTemplates::AddSettings(*canvas);
    StatisticsScreenTemplates::AddStatistics(*canvas);
    MainScreenTemplates::AddNicknameSetup(*canvas);
    PlaySetupTemplates::AddLoading(*canvas);
    MainScreenTemplates::AddPolicy(*canvas);
    return *canvas;
}

void MenuScene::Build(engine::Scene& scene) {
    MenuTemplates::Register(engine::Engine::Get().GetResources());
    // Lives until the end of Build, so every object created below, the canvas included, is made
    // while the batch is open. Keep it ahead of the first Create().
    engine::Engine::AwakeBatch batch;
    GameObject* manager = GameObject::Create("MenuManager");
    manager->AddComponent<MenuManager>();
    manager->AddComponent<MenuScreen>();
    GameObject::Create("MusicController")->AddComponent<MusicController>();
    GameObject::Create("RewardedAds")->AddComponent<RewardedAdsScript>();
    AddCameraFlight(scene);
    BuildCanvas();
}

}  // namespace kestrel
