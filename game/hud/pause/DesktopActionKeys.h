#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// The keys of the on-screen controls that live above the body (shop, pick-up, pause) press those
// controls as a tap would; the body's own actions (reload, knife, jump ...) are bound by the body.
// It rides on the local player's body, so the keys act while a life lasts.
class DesktopActionKeys : public engine::Behaviour {
public:
    void Awake() override;

    // B: opens the shop through its button while the button is shown; closes an open shop.
    void OnShopKey();
    // X: picks the weapon in reach up through the pick-up button.
    void OnPickUpKey();
    // Esc: an open shop closes first; otherwise the pause overlay opens or closes.
    void OnPauseKey();
};

}  // namespace kestrel
