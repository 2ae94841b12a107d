/*
 * Destroys a control's whole object in gun game and tells the caller, who can then stop setting it
 * up.
 */
#include "game/hud/controls/GunGameRemoval.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

bool GunGameRemoval::RemoveInGunGame(engine::Component& control) {
    if (GameInfo::Get().gameMode != GameMode::GunGame) return false;
    engine::Destroy(control.GetGameObject());
    return true;
}

}  // namespace kestrel
