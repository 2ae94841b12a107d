/*
 * Serves the gun-game bar's two actions: opening the pause screen, if a spawner exists, and
 * destroying its own object.
 */
#include "game/hud/gungame/GunGameTopBarManager.h"

#include "engine/core/Engine.h"
#include "game/match/UiSpawner.h"

namespace kestrel {

void GunGameTopBarManager::OnPauseClick() {
    if (UiSpawner* spawner = UiSpawner::get()) spawner->SpawnPause();
}

void GunGameTopBarManager::RemoveTopBar() {
    engine::Destroy(GetGameObject());
}

}  // namespace kestrel
