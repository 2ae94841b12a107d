/*
 * Plays the banner once from Start as one tween sequence, leaving out the fades without a
 * CanvasGroup.
 */
#include "game/hud/feed/ComboItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace kestrel {

using namespace engine;

void ComboItem::Start() {
    Transform* t = GetTransform();
    auto* group = GetComponent<CanvasGroup>();
    t->SetLocalScale(t->LocalScale() * 1.5f);
    auto sequence = Tweens::NewSequence(this);
    sequence.Append(Tweens::Scale(t, 1.f, moveDuration).SetEase(Ease::InSine));
    if (group) {
        group->SetAlpha(0);
        sequence.Join(UiTweens::Fade(group, 1, fadeDuration));
    }
    // By default the fade-in (0.2) ends within the scaling (0.25), and all ends at 0.25 + 1 + 0.4
    // = 1.65.
    sequence.AppendInterval(interval);
    if (group) sequence.Append(UiTweens::Fade(group, 0, endFadeDuration));
}

}  // namespace kestrel
