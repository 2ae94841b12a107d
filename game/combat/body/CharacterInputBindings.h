#pragma once

namespace kestrel::engine {
class InputService;
}

namespace kestrel {

class Character;

// Routes the desktop input actions to the character's handlers for as long as it lives.
class CharacterInputBindings {
public:
    static void Bind(Character& character, engine::InputService& input);
};

}  // namespace kestrel
