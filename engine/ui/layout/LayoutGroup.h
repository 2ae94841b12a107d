#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutController.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/TextAnchor.h"

namespace kestrel::engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Places the active children of its object (those not ignoring layout) inside its rectangle, less
// the padding. Switching the component off leaves the children where they are.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& Padding() const { return padding; }
    void SetPadding(const RectOffset& p) { SetLayoutProperty(*this, padding, p); }
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor a) { SetLayoutProperty(*this, childAlignment, a); }

    float MinWidth() const override { return totalMin[0]; }
    float PreferredWidth() const override { return totalPreferred[0]; }
    float FlexibleWidth() const override { return totalFlexible[0]; }
    float MinHeight() const override { return totalMin[1]; }
    float PreferredHeight() const override { return totalPreferred[1]; }
    float FlexibleHeight() const override { return totalFlexible[1]; }

    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }
    void OnDisable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }

protected:
    // The children that take part, in order; refreshed when horizontal sizes are gathered.
    void CollectChildren();
    const std::vector<RectTransform*>& Children() const { return children; }
    RectTransform* OwnRect() const;
    void SetLayoutInput(int axis, float min, float preferred, float flexible);
    // Where content of `requiredSpace` (padding excluded) starts along an axis after alignment.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float totalMin[2] = {0, 0}, totalPreferred[2] = {0, 0}, totalFlexible[2] = {0, 0};

private:
    std::vector<RectTransform*> children;
};

}  // namespace kestrel::engine
