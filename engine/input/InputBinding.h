#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::engine {

enum class BindingSource { Key, MouseButton, MouseDelta, MouseWheel, KeyComposite };

// One control driving an action. Keys are Key codes; mouse buttons InputEvent's button numbers. A
// key composite (WASD) gives a Vector2 from four keys: up, down, left, right.
struct InputBinding {
    std::string action;
    BindingSource source = BindingSource::Key;
    int code = 0;
    int up = 0, down = 0, left = 0, right = 0;  // composite keys
};

// The desktop controls of the game: WASD move, mouse look, left button fire, right button aim,
// R reload, F inspect, G grenade, V knife, Q and the wheel switch weapon, Space jump, Shift run,
// C crouch, B buy, E plant or defuse (held), X pick up, Esc pause, Left Alt frees or captures the
// cursor.
struct DefaultBindings {
    static const std::vector<InputBinding>& All();
    // The controls of one action as a player reads them ("W A S D", "Left click", "Esc"), joined
    // by " / "; empty when nothing is bound.
    static std::string Describe(std::string_view action);
};

}  // namespace kestrel::engine
