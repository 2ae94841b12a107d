/*
 * Combines the groups that govern an object by walking from it towards the root. The three static
 * queries share ForEachGroup and differ in how they fold the values: a product for alpha, a
 * logical AND for the flags. With no group found they return 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace kestrel::engine {

void CanvasGroup::SetAlpha(float a) { alpha = math::Clamp01(a); }

namespace {
// Visits the enabled groups from `go` upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
    for (const Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        t->GetGameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (!g->Enabled()) return;
            f(*g);
            // The stop takes effect after this object's other groups have been visited; a disabled
            // group cannot cause it.
            stop = stop || g->IgnoreParentGroups();
        });
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.f;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.BlocksRaycasts(); });
    return ok;
}

}  // namespace kestrel::engine
