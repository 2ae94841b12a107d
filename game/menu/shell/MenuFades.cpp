/*
 * Wraps the tween calls that the menu panels share, accepting a null target as nothing to do.
 */
#include "game/menu/shell/MenuFades.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/Util.h"

namespace kestrel {

// The kill covers the tweens registered on this group, so a new fade starts from the alpha the old
// one had reached. With a null group, done is not called either, so callers can't rely on it for
// work that must happen.
void MenuFades::FadeTo(engine::CanvasGroup* group, float alpha, float duration, float delay,
                       std::function<void()> done) {
    if (!group) return;
    engine::Tweens::Kill(group);
    auto tween = engine::UiTweens::Fade(group, alpha, duration);
    if (delay > 0) tween.SetDelay(delay);
    if (done) tween.OnComplete(std::move(done));
}

// Kills by transform, so a scale does not disturb a fade running on the group of the same panel.
void MenuFades::ScaleTo(engine::Transform* transform, float scale, float duration, float delay) {
    if (!transform) return;
    engine::Tweens::Kill(transform);
    auto tween = engine::Tweens::Scale(transform, scale, duration);
    if (delay > 0) tween.SetDelay(delay);
}

void MenuFades::SetClickable(engine::CanvasGroup* group, bool clickable) { Util::SetClickable(group, clickable); }

}  // namespace kestrel
