#include "game/hud/pause/DesktopActionKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/widgets/Button.h"
#include "game/combat/body/Character.h"
#include "game/hud/controls/buttons/PickUpWeaponButton.h"
#include "game/hud/pause/Pause.h"
#include "game/hud/shop/GameShopButton.h"
#include "game/hud/shop/GameShopScreensManager.h"

namespace kestrel {

namespace {

// A tap on the shown button beside `control`; false when there is none to tap.
template <class T>
bool Tap() {
    for (T* control : engine::Engine::Get().FindObjectsOfType<T>()) {
        auto* button = control->template GetComponent<engine::Button>();
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        button->onClick.Invoke();
        return true;
    }
    return false;
}

bool CloseOpenShop(const DesktopActionKeys& keys) {
    const Character* body = keys.GetComponent<Character>();
    GameShopScreensManager* shop = GameShopScreensManager::get();
    if (!body || !body->IsShopOpen() || !shop) return false;
    shop->HandleBackButton();
    return true;
}

}  // namespace

void DesktopActionKeys::Awake() {
    engine::InputService* input = engine::InputService::Find();
    if (!input) return;
    engine::Ref<DesktopActionKeys> self(this);
    auto bind = [&](const char* action, void (DesktopActionKeys::*press)()) {
        if (engine::InputAction* a = input->Action(action))
            a->OnPerformed([self, press](const engine::InputAction::CallbackContext&) {
                if (DesktopActionKeys* keys = self.Get()) (keys->*press)();
            });
    };
    bind("Buy", &DesktopActionKeys::OnShopKey);
    bind("PickUp", &DesktopActionKeys::OnPickUpKey);
    bind("Pause", &DesktopActionKeys::OnPauseKey);
}

void DesktopActionKeys::OnShopKey() {
    if (!CloseOpenShop(*this)) Tap<GameShopButton>();
}

void DesktopActionKeys::OnPickUpKey() { Tap<PickUpWeaponButton>(); }

void DesktopActionKeys::OnPauseKey() {
    if (!CloseOpenShop(*this)) Pause::Toggle();
}

}  // namespace kestrel
