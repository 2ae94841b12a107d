/*
 * Shows and hides the team choice with a motion that depends on the neighbouring screen. Towards
 * and from the map list the panel fades and scales in place; otherwise it slides to or from a
 * point one reference width to the right. Awake has to record the resting position before the
 * first slide, as both ends of the motion are derived from it.
 */
#include "game/menu/play/MenuChooseTeam.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/catalogue/Team.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/shell/MenuScreen.h"
#include "game/services/Analytics.h"

namespace kestrel {

namespace {
constexpr float kShowDelay = 0.1f;
constexpr float kShowFade = 0.3f;
constexpr float kSlideIn = 0.5f;
constexpr float kSlideInFade = 0.2f;
constexpr float kShowScale = 0.4f;
constexpr float kHide = 0.2f;
constexpr float kHiddenScale = 0.8f;
constexpr float kSlideOut = 0.4f;
constexpr float kSlideOutFade = 0.1f;
constexpr float kSlideOutFadeDelay = 0.2f;
}  // namespace

void MenuChooseTeam::Awake() {
    UiPanel::Awake();
    if (rectTransform) home = rectTransform->AnchoredPosition();
}

engine::Vector2 MenuChooseTeam::OffScreen() const {
    return {home.x + engine::Canvas::kReferenceSize.x, home.y};
}

void MenuChooseTeam::OnMenuStateChanged(MenuState state) {
    engine::RectTransform* rect = rectTransform.Get();
    engine::Transform* t = GetTransform();
    if (state == MenuState::ChooseTeam) {
        if (MenuStateManager::PrevIs(MenuState::Maps)) {
            if (rect) rect->SetAnchoredPosition(home);
            MenuFades::FadeTo(canvasGroup.Get(), 1, kShowFade, kShowDelay);
        } else {
            if (rect) {
                // A slide still running would keep writing the position and override the starting
                // point set next.
                engine::Tweens::Kill(rect);
                rect->SetAnchoredPosition(OffScreen());
                engine::UiTweens::AnchorPos(rect, home, kSlideIn).SetEase(engine::Ease::OutQuint);
            }
            MenuFades::FadeTo(canvasGroup.Get(), 1, kSlideInFade);
        }
        // Needed on both paths, because leaving for the map list shrinks the panel to 0.8.
        MenuFades::ScaleTo(t, 1, kShowScale, kShowDelay);
        MenuFades::SetClickable(canvasGroup.Get(), true);
        return;
    }
    if (state == MenuState::Maps) {
        MenuFades::FadeTo(canvasGroup.Get(), 0, kHide);
        MenuFades::ScaleTo(t, kHiddenScale, kHide);
    } else {
        if (rect) {
            engine::Tweens::Kill(rect);
            engine::UiTweens::AnchorPos(rect, OffScreen(), kSlideOut).SetEase(engine::Ease::OutCubic);
        }
        // The fade starts at 0.2 s and ends at 0.3 s, so the panel is gone before the 0.4 s slide
        // finishes.
        MenuFades::FadeTo(canvasGroup.Get(), 0, kSlideOutFade, kSlideOutFadeDelay);
    }
    MenuFades::SetClickable(canvasGroup.Get(), false);
}

void MenuChooseTeam::OnTeamChosen(int index) {
    MenuScreen::Vibrate();
    // Any index other than 1 gives CT. The team is stored before the state change, so the map
    // list's listeners can already read it.
    GameInfo::Get().playerTeam = index == 1 ? Team::T : Team::CT;
    Analytics::LogTeamChosen(GameInfo::Get().playerTeam);
    MenuStateManager::UpdateState(MenuState::Maps);
}

void MenuChooseTeam::Close() { MenuStateManager::UpdateState(MenuState::ChooseSingleOrMulti); }

}  // namespace kestrel
