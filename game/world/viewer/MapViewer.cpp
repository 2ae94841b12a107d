/*
 * Assembles the map viewing scene from a map id. Populate looks up the map and checks the scene,
 * then Build loads the backdrop, adds the markers, places a flying camera at the map's overview
 * view and finishes with the legend. Both checks come before anything is created, so a refusal
 * leaves the scene as it was. Build itself repeats neither of them.
 */
#include "game/world/viewer/MapViewer.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/draw/Image.h"
#include "game/foundation/ui/UiWidgets.h"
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
    // Build is not given a scene, and its objects are created without naming one, so any scene but
    // the active one is refused.
    if (engine::Engine::Get().ActiveScene() != &scene) {
        engine::LogError("the map viewer fills the active scene only");
        return false;
    }
    Build(*map);
    return true;
}

void MapViewer::Build(const MapDefinition& map) {
    // Lives until the function returns, so the batch spans the backdrop, markers, camera and
    // legend.
    engine::Engine::AwakeBatch batch;
    MapSceneLoader::LoadBackdrop(map);
    MapMarkerGizmos::Build(map);
    engine::GameObject* go = engine::GameObject::Create(kCameraName);
    // FlyCamera takes its first pitch and yaw from this transform when it starts, so the overview
    // rotation has to be in place by then.
    go->GetTransform()->SetPositionAndRotation(map.overviewCamera.position,
                                               engine::math::Euler(map.overviewCamera.rotation));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(map.overviewCamera.fieldOfView);
    go->AddComponent<FlyCamera>();
    BuildLegend();
}

void MapViewer::BuildLegend() {
    using W = UiWidgets;
    constexpr float kRow = 16, kWidth = 200;
    const auto& entries = MapMarkerGizmos::Legend();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // One extra row for the hint, plus 4 of padding above and below: 8 entries give 16 * 9 + 8 =
    // 152.
    float height = kRow * float(entries.size() + 1) + 8;
    engine::GameObject& legend = W::Node(*canvas, kLegendName, W::At({0, 1}, {8, -8}, {kWidth, height}, {0, 1}));
    W::Card(legend);
    W::Label(legend, "Hint", "Click to look around, Esc to stop", 12,
             W::Box{{0, 1}, {1, 1}, {4, -4}, {-8, kRow}, {0, 1}}, engine::TextAnchor::MiddleLeft);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Offsets run down from the top edge and row 0 is the hint, so the first entry sits at -20
        // and the eighth at -132, ending at -148 within the 152.
        float y = -4 - kRow * float(i + 1);
        engine::Color swatch = entries[i].color;
        swatch.a = std::max(swatch.a, 0.6f);  // see-through markers still show their colour here
        // The 3 extra centres the 10-high swatch in its 16-high row.
        W::Node(legend, std::string("Swatch ") + entries[i].name, W::At({0, 1}, {6, y - 3}, {10, 10}, {0, 1}))
            .AddComponent<engine::Image>()
            ->SetColor(swatch);
        W::Label(legend, entries[i].name, entries[i].name, 12, W::Box{{0, 1}, {1, 1}, {22, y}, {-26, kRow}, {0, 1}},
                 engine::TextAnchor::MiddleLeft);
    }
}

}  // namespace kestrel::world
