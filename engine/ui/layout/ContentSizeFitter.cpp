/*
 * Resizes the object's own rectangle, one axis per layout pass, to the minimum or preferred size
 * that LayoutUtility reports for it.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/layout/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rt = GetComponent<RectTransform>();
    // An unconstrained axis keeps its present size, so the two axes can be fitted independently.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace kestrel::engine
