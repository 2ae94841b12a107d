#pragma once

#include "engine/core/Object.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

class Character;

// The local player's character, written by whoever spawns the local body.
struct PlayerHolder {
    // This game's PlayerHolder.
    static PlayerHolder& Get() { return GameContext::Get().Part<PlayerHolder>(); }
    engine::Ref<Character> player;
};

}  // namespace kestrel
