/*
 * Holds the settings and the layout entry points that row and column groups share; the direction
 * is fixed at construction. A setter that changes a value marks the owner's canvas for layout
 * through SetLayoutProperty, while setting the same value again does nothing. During a rebuild the
 * sizes for one axis are gathered before children are placed on it, and width is finished before
 * height starts.
 */
#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace kestrel::engine {

// Children in a row or a column with spacing; optionally sized by the group (control child size)
// and stretched to share the free space (force expand).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float s) { SetLayoutProperty(*this, spacing, s); }
    bool ChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool v) { SetLayoutProperty(*this, childControlWidth, v); }
    bool ChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool v) { SetLayoutProperty(*this, childControlHeight, v); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { SetLayoutProperty(*this, childForceExpandWidth, v); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { SetLayoutProperty(*this, childForceExpandHeight, v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Axis 0 is width and 1 is height whatever the direction, so a column also runs axis 0, across
    // its stacking direction.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(const RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    bool vertical;
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
};

}  // namespace kestrel::engine
