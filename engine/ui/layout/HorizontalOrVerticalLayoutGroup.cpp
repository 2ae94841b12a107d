/*
 * Lays children out in a row or a column, with one routine for both axes. CalcAlongAxis totals the
 * children's minimum, preferred and flexible sizes, and SetChildrenAlongAxis shares the real size
 * out from those totals, so calculation must come first. The horizontal calculation also collects
 * the children for both axes.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled counts at its present size, as both minimum and
        // preferred.
        min = preferred = child->SizeDelta()[axis];
        flexible = 0;
    }
    if (expand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float tMin = pad, tPref = pad, tFlex = 0;
    // True for a column's width or a row's height. There the largest child decides; along the main
    // axis the sizes add up.
    bool across = vertical != (axis == 1);  // children side by side on the other axis
    for (const RectTransform* child : Children()) {
        float mn, pr, fl;
        ChildSizes(child, axis, mn, pr, fl);
        if (across) {
            tMin = std::max(mn + pad, tMin);
            tPref = std::max(pr + pad, tPref);
            tFlex = std::max(fl, tFlex);
        } else {
            tMin += mn + spacing;
            tPref += pr + spacing;
            tFlex += fl;
        }
    }
    // The loop adds a spacing per child, one more than there are gaps.
    if (!across && !Children().empty()) {
        tMin -= spacing;
        tPref -= spacing;
    }
    SetLayoutInput(axis, tMin, std::max(tMin, tPref), tFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* own = OwnRect();
    if (!own) return;
    float size = own->Size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float align = AlignmentOnAxis(axis);
    bool across = vertical != (axis == 1);
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float inner = size - pad;

    if (across) {
        for (RectTransform* child : Children()) {
            float mn, pr, fl;
            ChildSizes(child, axis, mn, pr, fl);
            // With 200 inside, a child of minimum 50 and preferred 100 gets 100, or the full 200
            // if it is flexible.
            float required = std::clamp(inner, mn, fl > 0 ? size : pr);
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - child->SizeDelta()[axis]) * align);
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    // The total already includes padding and spacing, so it compares directly with the full size.
    // Two children preferring 100 each with flexible 1 in a size of 300 leave 100, so each grows
    // by 50.
    float surplus = size - totalPreferred[axis];
    if (surplus > 0) {
        if (totalFlexible[axis] == 0)
            pos = StartOffset(axis, totalPreferred[axis] - pad);
        else
            flexMultiplier = surplus / totalFlexible[axis];
    }
    float minMaxLerp = 0;
    // The check avoids dividing by zero. Totals of 100 minimum and 200 preferred in a size of 150
    // give 0.5, so a child ranging from 40 to 80 gets 60.
    if (totalMin[axis] != totalPreferred[axis])
        minMaxLerp = math::Clamp01((size - totalMin[axis]) / (totalPreferred[axis] - totalMin[axis]));
    for (RectTransform* child : Children()) {
        float mn, pr, fl;
        ChildSizes(child, axis, mn, pr, fl);
        float childSize = math::Lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
        if (control)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
            SetChildAlongAxis(child, axis, pos + (childSize - child->SizeDelta()[axis]) * align);
        // Advances by the allotted size even when the child keeps its own, so uncontrolled
        // children sit aligned inside their slots.
        pos += childSize + spacing;
    }
}

}  // namespace kestrel::engine
