/*
 * Combines what the components of one object offer into a single size per axis. The three size
 * queries differ only in the getter they hand to Property, which applies the priority rule.
 * IgnoresLayout is the separate question of whether the object takes part at all.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

namespace {
template <class Get>
float Property(const RectTransform* rect, Get&& get) {
    float best = 0;
    // Starts at the lowest int so that a component with a negative priority can still be chosen.
    int bestPriority = INT_MIN;
    if (!rect) return best;
    for (const auto& c : rect->GetGameObject()->Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        auto* e = detail::CastTo<ILayoutElement>(c.get());
        if (!e) continue;
        float v = get(*e);
        if (v < 0) continue;
        int p = e->LayoutPriority();
        // Offers of 50 at priority 0, then 30 and 40 at priority 1, leave 50, 30 and finally 40.
        if (p > bestPriority || (p == bestPriority && v > best)) {
            best = v;
            bestPriority = p;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Property(rect, [&](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = Property(rect, [&](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); });
    // The two sizes may come from different components, so a minimum of 80 lifts a preferred 50 to
    // 80.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(rect, [&](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // Read in place: a layout group asks this of each child on every pass.
    bool ignores = false;
    // One enabled element that asks for it is enough; rect must not be null here, unlike in the
    // size queries.
    rect->GetGameObject()->ForEachComponent<LayoutElement>([&](LayoutElement* le) {
        if (le->Enabled() && le->IgnoreLayout()) ignores = true;
    });
    return ignores;
}

}  // namespace kestrel::engine
