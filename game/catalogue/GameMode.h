#pragma once

namespace kestrel {

enum class GameMode : int {
    Classic = 0,  // bomb rounds
    GunGame = 1,  // weapon ladder
};

}  // namespace kestrel
