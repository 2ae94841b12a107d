/*
 * Holds the behaviour the results panels share. SetVisible compares the request with the shown
 * flag and calls Show or Hide only on a change. Show starts the entry animation and calls OnShown,
 * where each panel does its own work; Hide slides the panel out and then switches it off.
 * AllowContinueAfter sets the canContinue flag that several panels test in Close.
 */
#include "game/results/panels/ResultScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Util.h"

namespace kestrel {

void ResultScreen::SetVisible(bool visible) {
    // A panel that never came in has nothing to animate away.
    if (!visible && !shown && !everShown) GetGameObject()->SetActive(false);
    // The same state announced again must not pay or spawn twice.
    if (visible == shown) return;
    shown = visible;
    everShown = everShown || visible;
    if (visible)
        Show();
    else
        Hide();
}

void ResultScreen::Show() {
    GetGameObject()->SetActive(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::RectTransform* rect = rectTransform.Get();
    if (group && rect) {
        Util::SetClickable(group, true);
        // An exit still running would fight the entry over the same alpha and position.
        engine::Tweens::Kill(group);
        engine::Tweens::Kill(rect);
        group->SetAlpha(0);
        rect->SetAnchoredPosition({0, -rect->Height()});
        auto sequence = engine::Tweens::NewSequence(group);
        sequence.AppendInterval(ShowDelay());
        sequence.Append(engine::UiTweens::Fade(group, 1, kFadeTime));
        // Joined to the fade, so both start together once the show delay has passed.
        sequence.Join(engine::UiTweens::AnchorPosY(rect, 0, kSlideTime).SetEase(engine::Ease::InOutQuart));
    }
    // Called at once, not when the entry ends, and also for a panel without a group or rect.
    // Delays started in OnShown therefore include the show delay: the rank panel's 3 s begin 0.5 s
    // before it starts to slide in.
    OnShown();
}

void ResultScreen::Hide() {
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::RectTransform* rect = rectTransform.Get();
    if (!group || !rect) return;
    Util::SetClickable(group, false);
    engine::Tweens::Kill(group);
    engine::Tweens::Kill(rect);
    engine::UiTweens::Fade(group, 0, kFadeTime);
    engine::Ref<ResultScreen> self(this);
    // The entry starts one height below zero and the exit ends one height above the current
    // position: a panel 1080 high resting at 0 comes from -1080 and leaves to 1080.
    engine::UiTweens::AnchorPosY(rect, rect->AnchoredPosition().y + rect->Height(), kSlideTime)
        .OnComplete([self] {
            if (self && !self->shown) self->GetGameObject()->SetActive(false);
        });
}

// The flag opens the way, not the hint: it is set when the delay ends, before the hint has faded
// in, and also when the panel has no hint.
void ResultScreen::AllowContinueAfter(float delay) {
    if (engine::CanvasGroup* hint = tapToContinue.Get()) {
        engine::Tweens::Kill(hint);
        hint->SetAlpha(0);
    }
    engine::Ref<ResultScreen> self(this);
    engine::Tweens::NewSequence(this).AppendInterval(delay).AppendCallback([self] {
        if (!self) return;
        self->canContinue = true;
        if (engine::CanvasGroup* hint = self->tapToContinue.Get())
            engine::UiTweens::Fade(hint, 1, kHintFadeTime);
    });
}

}  // namespace kestrel
