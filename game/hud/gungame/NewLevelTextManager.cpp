/*
 * Plays the new-level banner as one tween sequence on its RectTransform. Start has to run first,
 * as it finds the components and records the resting place that the first move ends at.
 */
#include "game/hud/gungame/NewLevelTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {

using namespace engine;

void NewLevelTextManager::Start() {
    newLevelText.Reset(GetComponent<RectTransform>());
    canvasGroup.Reset(GetComponent<CanvasGroup>());
    if (newLevelText) place = newLevelText->AnchoredPosition();
}

void NewLevelTextManager::ShowNewLevelText() {
    RectTransform* rect = newLevelText.Get();
    CanvasGroup* group = canvasGroup.Get();
    if (!rect || !group) return;
    // A second level-up during the animation restarts it from below, instead of leaving two
    // sequences to move one banner.
    Tweens::Kill(rect);
    rect->SetAnchoredPosition({place.x, place.y - kRise});
    group->SetAlpha(1);
    Transform* t = GetTransform();
    auto sequence = Tweens::NewSequence(rect);
    sequence.Append(UiTweens::AnchorPosY(rect, place.y, kMoveTime));
    sequence.AppendInterval(kHoldTime);
    // Tweens local y rather than anchored y, so the target 0 does not depend on the banner's
    // anchors.
    sequence.Append(Tweens::To<float>(
        rect, [t] { return t->LocalPosition().y; },
        [t](float y) {
            Vector3 p = t->LocalPosition();
            t->SetLocalPosition({p.x, y, p.z});
        },
        0.f, kMoveTime));
    // A Ref lets the callback notice that the group is gone.
    Ref<CanvasGroup> fade(group);
    sequence.AppendCallback([fade] {
        if (CanvasGroup* g = fade.Get()) g->SetAlpha(0);
    });
}

}  // namespace kestrel
