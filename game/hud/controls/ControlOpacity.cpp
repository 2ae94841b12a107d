/*
 * Multiplies the alpha a control shows by the opacity component on the same object; a control
 * without one shows the alpha unchanged.
 */
#include "game/hud/controls/ControlOpacity.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/Util.h"

namespace kestrel {

float ControlOpacity::Of(const engine::Component& control, float alpha) {
    const auto* own = control.GetComponent<ControlOpacity>();
    return own ? alpha * own->opacity : alpha;
}

void ControlOpacity::SetVisibleAndClickable(const engine::Component& control, engine::CanvasGroup* group,
                                            bool visible) {
    Util::SetVisibleAndClickable(group, visible);
    // Runs after the shared call, so the player's opacity is the alpha left on the group.
    if (group && visible) group->SetAlpha(Of(control, 1));
}

}  // namespace kestrel
