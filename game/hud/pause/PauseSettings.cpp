/*
 * Shows and hides the settings page. Its Close only publishes the score page as the new state, and
 * the hiding then comes back through the state listener.
 */
#include "game/hud/pause/PauseSettings.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/Util.h"
#include "game/hud/pause/PauseStateManager.h"
#include "game/settings/SettingsValuesListener.h"

namespace kestrel {

void PauseSettings::SetVisible(bool visible) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    Util::SetClickable(group, visible);
    // Ends a running fade-out, whose completion could otherwise switch the page off after it is
    // shown again.
    engine::Tweens::Kill(group);
    if (visible) {
        if (engine::GameObject* content = layout.Get()) {
            // Activated first, so the widgets are live when their values are loaded.
            content->SetActive(true);
            if (auto* values = content->GetComponentInChildren<SettingsValuesListener>(true))
                values->InitValues();
        }
        engine::UiTweens::Fade(group, 1, kFadeTime);
        return;
    }
    engine::Ref<engine::GameObject> content = layout;
    engine::UiTweens::Fade(group, 0, kFadeTime).OnComplete([content] {
        if (content) content->SetActive(false);
    });
}

void PauseSettings::Close() {
    PauseStateManager::UpdateState(PauseState::PlayersInfo);
}

}  // namespace kestrel
