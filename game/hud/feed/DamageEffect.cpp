/*
 * Flashes the canvas group in proportion to the damage, then fades it out again.
 */
#include "game/hud/feed/DamageEffect.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace kestrel {

void DamageEffect::ShowDamageEffect(int damage) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // A new hit replaces the flash still running, so two sequences never drive the same alpha.
    engine::Tweens::Kill(group);
    auto sequence = engine::Tweens::NewSequence(group);
    // A hit of 6 fades to 6 / 15 = 0.4.
    sequence.Append(
        engine::UiTweens::Fade(group, static_cast<float>(damage) / kFullFlashDamage, startFadeDuration));
    sequence.Append(engine::UiTweens::Fade(group, 0, endFadeDuration));
}

}  // namespace kestrel
