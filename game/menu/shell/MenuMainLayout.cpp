/*
 * Shows the main layout in Main and hides it in other states, switching its content object off
 * once it has faded out. Its two card presses lead on to the shop scene and to the statistics
 * screen.
 */
#include "game/menu/shell/MenuMainLayout.h"

#include "engine/core/GameObject.h"
#include "game/foundation/MenuStateManager.h"
#include "game/match/LoadingManager.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/shell/MenuScreen.h"

namespace kestrel {

engine::GameObject* MenuMainLayout::Content() const {
    engine::Transform* t = GetTransform();
    return t->ChildCount() > 0 ? t->GetChild(0)->GetGameObject() : nullptr;
}

void MenuMainLayout::OnMenuStateChanged(MenuState state) {
    engine::GameObject* content = Content();
    if (state == MenuState::Main) {
        // The content goes active before the fade in, since an inactive object would not be drawn
        // while the alpha rises.
        if (content) content->SetActive(true);
        MenuFades::SetClickable(canvasGroup.Get(), true);
        MenuFades::FadeTo(canvasGroup.Get(), 1, kFade);
        return;
    }
    MenuFades::SetClickable(canvasGroup.Get(), false);
    engine::Ref<engine::GameObject> ref(content);
    MenuFades::FadeTo(canvasGroup.Get(), 0, kFade, 0, [ref] {
        // The state is asked again when the fade ends, so content is not switched off if the
        // player is back in Main by then. The ref covers content destroyed during the fade.
        if (ref && !MenuStateManager::NowIs(MenuState::Main)) ref->SetActive(false);
    });
}

void MenuMainLayout::OnNewSpraysClick() {
    MenuScreen::Vibrate();
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::ShopMenu);
}

void MenuMainLayout::OnPlayerInfoClick() {
    MenuScreen::Vibrate();
    MenuStateManager::UpdateState(MenuState::Statistics);
}

}  // namespace kestrel
