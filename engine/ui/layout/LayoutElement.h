/*
 * Stores sizes set by hand and offers them through the ILayoutElement getters, where LayoutUtility
 * weighs them against the other components of the same object. Setters go through
 * SetLayoutProperty, so only a real change asks for a new layout.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace kestrel::engine {

// Sizes set by hand for layout groups; they win over what text and images offer. A negative value
// leaves that size to the others. `ignoreLayout` keeps the object out of its parent's layout.
class LayoutElement final : public Component, public ILayoutElement {
public:
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool v) { SetLayoutProperty(*this, ignoreLayout, v); }
    void SetMinWidth(float v) { SetLayoutProperty(*this, minWidth, v); }
    void SetMinHeight(float v) { SetLayoutProperty(*this, minHeight, v); }
    void SetPreferredWidth(float v) { SetLayoutProperty(*this, preferredWidth, v); }
    void SetPreferredHeight(float v) { SetLayoutProperty(*this, preferredHeight, v); }
    void SetFlexibleWidth(float v) { SetLayoutProperty(*this, flexibleWidth, v); }
    void SetFlexibleHeight(float v) { SetLayoutProperty(*this, flexibleHeight, v); }
    void SetLayoutPriority(int p) { SetLayoutProperty(*this, layoutPriority, p); }

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }

    // LayoutUtility skips disabled components, so switching this one on or off can change the
    // sizes in force and whether the object is ignored.
    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }
    void OnDisable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }

private:
    bool ignoreLayout = false;
    // Zero is an opinion, not a blank: a flexible width of 0 here beats a 1 offered at priority 0.
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    // One above the interface default of 0, which is what lets these sizes win by default.
    int layoutPriority = 1;
};

}  // namespace kestrel::engine
