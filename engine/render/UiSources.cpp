/*
 * Gathers what the renderer draws of the UI: canvas lists are passed on as pointers, while each
 * visible world label is built into a mesh kept in the engine's state.
 */
#include "engine/render/UiSources.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldLabel.h"

namespace kestrel::engine {

void UiSources::Canvases(std::vector<const UiDrawList*>* lists) {
    if (!lists) {
        UiSystem::Get().UpdateLayout();
        return;
    }
    for (const UiDrawList& list : UiSystem::Get().BuildDrawLists()) lists->push_back(&list);
}

namespace {
// Kept between frames: the meshes must live until the frame is drawn, and reusing them spares
// allocations.
struct WorldLabelMeshes {
    // A deque, because emplace_back leaves its elements in place and labels already points at
    // them.
    std::deque<UiDrawList> meshes;
};
}  // namespace

void UiSources::WorldLabels(std::vector<WorldLabelDraw>& labels) {
    if (!Engine::Exists()) return;
    std::deque<UiDrawList>& meshes = Engine::Get().State<WorldLabelMeshes>().meshes;
    const Camera* camera = Camera::Main();
    size_t used = 0;
    for (WorldLabel* label : WorldLabel::All()) {
        if (!label->IsAlive() || !label->IsActiveAndEnabled() || label->GetText().empty()) continue;
        Vector3 position = label->WorldPosition();
        int pixels = 32;
        if (camera && !camera->Orthographic()) {
            float distance = std::max(0.1f, math::Distance(position, camera->GetTransform()->Position()));
            // The height in view at the label's distance: 60 degrees at 10 m gives about 11.55, so
            // a label of size 0.5 on a screen 1080 high gets int(46.8) = 46 pixels.
            float viewHeight = 2.f * distance * std::tan(camera->FieldOfView() * 0.5f * math::kDeg2Rad);
            pixels = std::clamp(int(label->Size() / viewHeight * float(Screen::Height())), 8, 96);
        }
        if (used == meshes.size()) meshes.emplace_back();
        UiDrawList& mesh = meshes[used++];
        label->BuildMesh(mesh, pixels);
        labels.push_back({position, &mesh});
    }
}

}  // namespace kestrel::engine
