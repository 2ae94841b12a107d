/*
 * Keeps the aim switch in the button and in ControlsMemory together: a tap writes both, and a new
 * button starts from the remembered value at wake-up.
 */
#include "game/hud/controls/buttons/AimButton.h"

#include "engine/core/Log.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/hud/controls/buttons/ControlTap.h"
#include "game/hud/controls/ControlsMemory.h"

namespace kestrel {

void AimButton::Awake() {
    SceneSingleton<AimButton>::Awake();
    if (!IsAlive()) return;
    aiming = ControlsMemory::Of(*this).aiming;
    BindTap(*this, &AimButton::ToggleAim);
}

void AimButton::ToggleAim() {
    // Without a player the switch stays as it was.
    if (!PlayerHolder::Get().player) {
        engine::Log("Cannot aim - player is null");
        return;
    }
    aiming = !aiming;
    ControlsMemory::Of(*this).aiming = aiming;
}

}  // namespace kestrel
