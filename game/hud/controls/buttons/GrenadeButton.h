#pragma once

#include "game/foundation/UiPanel.h"

namespace kestrel {

// Tap: throws a grenade when the controller allows it. Shown and tappable only while the local
// player has grenades; absent in gun game.
class GrenadeButton : public UiPanel {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void ThrowGrenade();
};

}  // namespace kestrel
