#pragma once

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutController.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace kestrel::engine {

// Sizes its own rectangle to the minimum or preferred size of what is on it (a text, a layout group).
class ContentSizeFitter final : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode m) { SetLayoutProperty(*this, horizontalFit, m); }
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode m) { SetLayoutProperty(*this, verticalFit, m); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }
    void OnDisable() override { LayoutRebuilder::MarkLayoutForRebuild(*this); }

private:
    void Fit(int axis);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace kestrel::engine
