#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace kestrel::engine {

// Sizes its own rectangle to the minimum or preferred size of what is on it (a text, a layout group).
class ContentSizeFitter final : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode m) { horizontalFit = m; }
    FitMode VerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode m) { verticalFit = m; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool IsSelfController() const override { return true; }

private:
    void Fit(int axis);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace kestrel::engine
