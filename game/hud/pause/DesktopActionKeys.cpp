/*
 * Turns key and click actions of the input service into presses on the match interface. Bind
 * connects the named actions once per service, and the handlers then look up their target at the
 * moment of the press, so controls may come and go in between. The shop and pause keys share one
 * rule: an open shop is closed first, and that uses up the press. The fire action is handled
 * apart, as it may capture the cursor but presses no control.
 */
#include "game/hud/pause/DesktopActionKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Button.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/foundation/GameContext.h"
#include "game/hud/chat/GameChatManager.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/buttons/PickUpWeaponButton.h"
#include "game/hud/pause/Pause.h"
#include "game/hud/shop/GameShopButton.h"
#include "game/hud/shop/GameShopScreensManager.h"

namespace kestrel {

namespace {

// The input service the keys are bound to in this game, so binding twice binds once.
struct BoundKeys {
    engine::InputService* input = nullptr;
};

// A tap on the shown button beside `control`; false when there is none to tap.
template <class T>
bool Tap() {
    for (T* control : engine::Engine::Get().FindObjectsOfType<T>()) {
        auto* button = control->template GetComponent<engine::Button>();
        // Hidden, disabled or non-interactable buttons are passed over, so a key does nothing that
        // a tap could not do at that moment. The search ends at the first button pressed, so one
        // key press acts once.
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        button->onClick.Invoke();
        return true;
    }
    return false;
}

bool CloseOpenShop() {
    const Character* body = PlayerHolder::Get().player.Get();
    GameShopScreensManager* shop = GameShopScreensManager::get();
    // False tells the caller that the press is still free for its other action.
    if (!body || !body->IsShopOpen() || !shop) return false;
    shop->HandleBackButton();
    return true;
}

}  // namespace

void DesktopActionKeys::Bind(engine::InputService& input) {
    BoundKeys& bound = GameContext::Get().Part<BoundKeys>();
    // Without this return a second call would add second listeners, and one press of the pause key
    // would open the overlay and hide it again.
    if (bound.input == &input) return;
    bound.input = &input;
    // The handler is a plain function pointer copied into the listener, so nothing local has to
    // outlive this call. An action the service does not have is skipped.
    auto bind = [&input](const char* action, void (*press)()) {
        if (engine::InputAction* a = input.Action(action))
            a->OnPerformed([press](const engine::InputAction::CallbackContext&) { press(); });
    };
    bind("Buy", &DesktopActionKeys::OnShopKey);
    bind("PickUp", &DesktopActionKeys::OnPickUpKey);
    bind("Chat", &DesktopActionKeys::OnChatKey);
    bind("Pause", &DesktopActionKeys::OnPauseKey);
    if (engine::InputAction* fire = input.Action("Fire"))
        fire->OnStarted([](const engine::InputAction::CallbackContext&) { OnFirePress(); });
}

void DesktopActionKeys::OnShopKey() {
    if (!CloseOpenShop()) Tap<GameShopButton>();
}

void DesktopActionKeys::OnPickUpKey() {
    Tap<PickUpWeaponButton>();
}

void DesktopActionKeys::OnChatKey() {
    if (GameChatManager* chat = GameChatManager::get()) chat->OpenChat();
}

void DesktopActionKeys::OnPauseKey() {
    if (!CloseOpenShop()) Pause::Toggle();
}

void DesktopActionKeys::OnFirePress() {
    Character* player = PlayerHolder::Get().player.Get();
    // There is nothing to capture without a body or with the cursor already locked, and an open
    // overlay or shop needs the cursor free.
    if (!player || player->IsCursorLocked() || !Character::DesktopInput() || Character::OverlayOpen() ||
        player->IsShopOpen())
        return;
    engine::InputService* input = engine::InputService::Find();
    if (!input || input->TouchInUse()) return;
    // The interface had the press first: any control but the look area keeps it.
    const engine::PointerEventData* mouse =
        engine::EventSystem::Get().Pointer(engine::EventSystem::kMousePointerId);
    // A null object means that the press landed on no control, which counts as a click on the
    // view.
    const engine::GameObject* pressed = mouse ? mouse->pointerPress.Get() : nullptr;
    if (pressed && !pressed->GetComponent<LookJoystick>()) return;
    player->CaptureOnPress();
}

}  // namespace kestrel
