#pragma once

namespace kestrel::engine {
class InputService;
}

namespace kestrel {

// The keys of the on-screen controls that live above the body (shop, pick-up, chat, pause) press those
// controls as a tap would; the body's own actions (reload, knife, jump ...) are bound by the body.
// Bound once per game, so the pause key also works while spectating; bound before any body, so a
// click that captures the cursor is taken before the body could read it as a shot.
class DesktopActionKeys {
public:
    static void Bind(engine::InputService& input);

    // B: opens the shop through its button while the button is shown; closes an open shop.
    static void OnShopKey();
    // X: picks the weapon in reach up through the pick-up button.
    static void OnPickUpKey();
    // T: opens the chat's entry panel, or closes it (online only: offline there is no chat).
    static void OnChatKey();
    // Esc: an open shop closes first; otherwise the pause overlay opens or closes.
    static void OnPauseKey();
    // A left click on the view (nothing of the interface but the look area under it) captures a
    // free cursor on the desktop scheme, while neither the pause nor the shop is open.
    static void OnFirePress();
};

}  // namespace kestrel
