/*
 * Collects the graphics under a point by walking each canvas's object tree. Visit goes parent
 * first and appends hits in drawing order, and RaycastAll reverses both the canvases and the hits
 * within each to put the topmost first.
 */
#include "engine/ui/events/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Graphic.h"
#include "engine/ui/draw/Mask.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

namespace {

void Visit(GameObject* go, bool blocks, const Vector2& point, Canvas* canvas, std::vector<UiRaycastHit>& hits) {
    if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
    // Groups are read before graphics, so a group affects its own object whatever the component
    // order.
    for (const auto& c : go->Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* g = detail::CastTo<CanvasGroup>(c.get()))
            blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : blocks && g->BlocksRaycasts();
    }
    // A blocked object still has its children visited, because a nested group that ignores its
    // parents can turn hits back on.
    if (blocks) {
        for (const auto& c : go->Components()) {
            if (!c->IsAlive() || !c->Enabled()) continue;
            auto* g = detail::CastTo<Graphic>(c.get());
            if (g && g->RaycastTarget() && g->Raycast(point)) hits.push_back({g, go, canvas});
        }
    }
    // The mask prunes only the children; the object's own graphics were already tested above.
    if (Mask::ClipsChildren(go)) {
        auto* rt = go->GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(point)) return;
    }
    for (Transform* child : go->GetTransform()->Children()) Visit(child->GetGameObject(), blocks, point, canvas, hits);
}

}  // namespace

std::vector<UiRaycastHit> UiRaycaster::RaycastAll(const std::vector<Canvas*>& canvases, const Vector2& point) {
    std::vector<UiRaycastHit> all;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<UiRaycastHit> hits;
        Visit((*it)->GetGameObject(), true, point, *it, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

}  // namespace kestrel::engine
