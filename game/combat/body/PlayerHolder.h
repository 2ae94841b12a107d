#pragma once

#include "engine/core/Object.h"

namespace kestrel {

class Character;

// The local player's character, written by whoever spawns the local body.
struct PlayerHolder {
    static inline engine::Ref<Character> player;
};

}  // namespace kestrel
