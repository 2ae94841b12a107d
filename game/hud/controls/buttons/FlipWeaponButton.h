#pragma once

#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IVisible.h"

namespace kestrel {

// Tap: switches to the inventory's next weapon when the controller allows it. Dimmed and not
// tappable while the local player carries a single weapon; absent in gun game.
class FlipWeaponButton : public UiPanel, public IVisible {
public:
    static constexpr float kDimmedAlpha = 0.6f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Flip();
    void SetVisible(bool visible) override;
};

}  // namespace kestrel
