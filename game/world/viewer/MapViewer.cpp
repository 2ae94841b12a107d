#include "game/world/viewer/MapViewer.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/world/MapLibrary.h"
#include "game/world/MapSceneLoader.h"
#include "game/world/viewer/FlyCamera.h"
#include "game/world/viewer/MapMarkerGizmos.h"

namespace kestrel::world {

bool MapViewer::Populate(engine::Scene& scene, std::string_view mapId) {
    const MapDefinition* map = MapLibrary::Shared().Find(mapId);
    if (!map) {
        engine::LogError("map \"" + std::string(mapId) + "\" is missing or broken: nothing to view");
        return false;
    }
    if (engine::Engine::Get().ActiveScene() != &scene) {
        engine::LogError("the map viewer fills the active scene only");
        return false;
    }
    Build(*map);
    return true;
}

void MapViewer::Build(const MapDefinition& map) {
    engine::Engine::AwakeBatch batch;
    MapSceneLoader::LoadBackdrop(map);
    MapMarkerGizmos::Build(map);
    engine::GameObject* go = engine::GameObject::Create(kCameraName);
    go->GetTransform()->SetPositionAndRotation(map.overviewCamera.position,
                                               engine::math::Euler(map.overviewCamera.rotation));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(map.overviewCamera.fieldOfView);
    go->AddComponent<FlyCamera>();
}

}  // namespace kestrel::world
