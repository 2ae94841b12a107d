#pragma once

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

class SniperScopeManager;

// The pieces of the game interface about the player's own weapon: the crosshair and the sniper
// scope overlay at the centre, the scope's button, and the weapon card with its rounds.
class CombatHudTemplates {
public:
    // The crosshair and the (hidden) scope overlay, and the manager that switches them; added
    // under the controls so they never cover a button.
    static SniperScopeManager& AddScope(engine::GameObject& ui);
    // The scope's button, hidden until a weapon offers it; added over the look area so that it
    // takes taps. `feed` is the kill feed, recoloured while scoped.
    static void AddScopeButton(engine::GameObject& ui, SniperScopeManager& scope, engine::GameObject& feed);
    static void AddWeaponCard(engine::GameObject& ui);
};

}  // namespace kestrel
