#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

class CharacterBehaviour;

// Written at the local player's death, read by the spectator view that follows it: whom to
// watch first (the killer's body, or none) and where the dead player's camera was.
struct SpectatorStart {
    // This game's SpectatorStart.
    static SpectatorStart& Get() { return GameContext::Get().Part<SpectatorStart>(); }
    engine::Ref<CharacterBehaviour> startAim;
    engine::Vector3 startPos{0.f};
    engine::Quaternion startRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace kestrel
