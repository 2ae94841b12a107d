/*
 * Lays out a subtree in two full passes, one for each axis. GatherSizes asks the layout elements
 * to measure themselves, then Place lets the controllers use those measurements. The vertical
 * measuring starts after the horizontal placing has finished, so it can rely on final widths.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

namespace {

template <class T, class F>
void ForEachEnabled(const GameObject* go, F&& f) {
    for (const auto& c : go->Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* t = detail::CastTo<T>(c.get())) f(*t);
    }
}

void GatherSizes(const GameObject* go, int axis) {
    // A dead or inactive object drops out together with everything below it.
    if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
    for (const Transform* child : go->GetTransform()->Children()) GatherSizes(child->GetGameObject(), axis);
    // The children have been measured by now, so a group here can add up their sizes.
    ForEachEnabled<ILayoutElement>(go, [&](ILayoutElement& e) {
        if (axis == 0)
            e.CalculateLayoutInputHorizontal();
        else
            e.CalculateLayoutInputVertical();
    });
}

void Place(const GameObject* go, int axis) {
    if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
    auto run = [&](ILayoutController& c) { axis == 0 ? c.SetLayoutHorizontal() : c.SetLayoutVertical(); };
    ForEachEnabled<ILayoutController>(go, [&](ILayoutController& c) {
        if (c.IsSelfController()) run(c);
    });
    // Second round: a group sharing the object with a fitter now divides the size the fitter has
    // settled.
    ForEachEnabled<ILayoutController>(go, [&](ILayoutController& c) {
        if (!c.IsSelfController()) run(c);
    });
    for (const Transform* child : go->GetTransform()->Children()) Place(child->GetGameObject(), axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->IsAlive()) return;
    const GameObject* go = root->GetGameObject();
    for (int axis = 0; axis < 2; ++axis) {
        GatherSizes(go, axis);
        Place(go, axis);
    }
}

}  // namespace kestrel::engine
