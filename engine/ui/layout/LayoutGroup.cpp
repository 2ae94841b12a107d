/*
 * Gives layout groups their common steps: choosing the children that take part, storing the
 * group's own totals per axis, and turning alignment and padding into positions. The totals stored
 * by SetLayoutInput are what the group reports to its own parent through the size getters.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

RectTransform* LayoutGroup::OwnRect() const { return GetComponent<RectTransform>(); }

void LayoutGroup::CollectChildren() {
    // The list holds plain pointers that it doesn't own, so it is built afresh; clear keeps the
    // capacity for the next pass.
    children.clear();
    for (Transform* t : GetTransform()->Children()) {
        GameObject* go = t->GetGameObject();
        if (!go->IsAlive() || !go->ActiveInHierarchy()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(rt)) children.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : VerticalFractionFromTop(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = OwnRect()->Size()[axis];
    // With 200 available, 100 required, padding 10 and 20 and a fraction of 0.5, the surplus is 70
    // and the start 45.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->SizeDelta()[axis]);
}

}  // namespace kestrel::engine
