/*
 * Forwards a pause click to the UiSpawner; without one it does nothing.
 */
#include "game/hud/panels/GunGameTopBarManager.h"

#include "game/match/UiSpawner.h"

namespace kestrel {

void GunGameTopBarManager::OnPauseClick() {
    if (UiSpawner* spawner = UiSpawner::get()) spawner->SpawnPause();
}

}  // namespace kestrel
