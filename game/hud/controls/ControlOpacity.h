#pragma once

#include "engine/core/Component.h"

namespace kestrel::engine {
class CanvasGroup;
}

namespace kestrel {

// The opacity the player chose for a control, kept on it for the match: controls that show and
// hide themselves (or dim) scale what they show by it.
class ControlOpacity : public engine::Component {
public:
    float opacity = 1;

    // `alpha` as the control `control` shows it: times the player's opacity when it has one.
    static float Of(const engine::Component& control, float alpha);
    // Shows (clickable) or hides `group` of `control`, at the player's opacity.
    static void SetVisibleAndClickable(const engine::Component& control, engine::CanvasGroup* group,
                                       bool visible);
};

}  // namespace kestrel
