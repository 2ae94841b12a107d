#pragma once

namespace kestrel::engine {
class Component;
}

namespace kestrel {

// The weapon ladder decides the weapons, so the grenade, knife, weapon-switch and pick-up
// controls have no place in gun game.
class GunGameRemoval {
public:
    // Destroys the control's object in gun game; true when it did.
    static bool RemoveInGunGame(engine::Component& control);
};

}  // namespace kestrel
