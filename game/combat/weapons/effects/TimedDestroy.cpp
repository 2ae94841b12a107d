/*
 * Schedules the removal once, with the lifetime set by the time Start runs.
 */
#include "game/combat/weapons/effects/TimedDestroy.h"

#include "engine/core/Engine.h"

namespace kestrel {

void TimedDestroy::Start() {
    engine::Destroy(GetGameObject(), lifetime);
}

}  // namespace kestrel
