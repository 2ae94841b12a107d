#pragma once

#include "game/catalogue/Team.h"

namespace kestrel::engine {
class Transform;
}

namespace kestrel {

class CharacterBehaviour;
class ClassicRoundManager;
class StateController;

// What the patrol and bomb parts of a bot's brain read about the bot and the round.
class ObjectiveContext {
public:
    // The body's transform, or the brain's own when the body is gone.
    static engine::Transform* BotTransform(const StateController& controller);
    // Null without a body or record.
    static Team TeamOf(const CharacterBehaviour* body);
    // The rules of a classic match, none in gun game or without rules.
    static ClassicRoundManager* ClassicRules();
    static bool IsClassic();
    static bool IsGunGame();
    static bool IsBombPlanted();
    static bool IsBombDefused();
    static bool IsDead(const CharacterBehaviour* body);
    // The "crouch" bool of the brain's animation, when it has one.
    static void SetCrouch(const StateController& controller, bool crouch);
};

}  // namespace kestrel
