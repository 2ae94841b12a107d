/*
 * Binds the tap at wake-up, leaves gun game at start, and on each fixed step matches the button's
 * look to the number of weapons carried. The tap checks the player again by itself, since the look
 * is only refreshed on those steps.
 */
#include "game/hud/controls/buttons/FlipWeaponButton.h"

#include "engine/core/Log.h"
#include "engine/time/Coroutine.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Inventory.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/hud/controls/buttons/ControlTap.h"
#include "game/hud/controls/GunGameRemoval.h"

namespace kestrel {

namespace {

int WeaponsCount(const Character& player) {
    // A missing inventory, or one of another type, counts as 0 weapons and so dims the button.
    const auto* inventory = dynamic_cast<const Inventory*>(player.GetInventory());
    return inventory ? inventory->GetWeaponsCount() : 0;
}

}  // namespace

void FlipWeaponButton::Awake() {
    UiPanel::Awake();
    BindTap(*this, &FlipWeaponButton::Flip);
}

void FlipWeaponButton::Start() {
    GunGameRemoval::RemoveInGunGame(*this);
}

void FlipWeaponButton::FixedUpdate() {
    const Character* player = PlayerHolder::Get().player.Get();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!player || !group) return;
    // One weapon gives alpha 0.6 and no taps; two give alpha 1 and taps.
    bool choice = WeaponsCount(*player) > 1;
    group->SetAlpha(ControlOpacity::Of(*this, choice ? 1.f : kDimmedAlpha));
    Util::SetClickable(group, choice);
}

void FlipWeaponButton::Flip() {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player) {
        engine::Log("Cannot do flip weapon - player is null");
        return;
    }
    InventoryBehaviour* inventory = player->GetInventory();
    if (inventory && player->CanChangeWeapon())
        engine::StartCoroutine(player, "Equip", inventory->GetNextIndex());
}

void FlipWeaponButton::SetVisible(bool visible) {
    ControlOpacity::SetVisibleAndClickable(*this, canvasGroup.Get(), visible);
}

}  // namespace kestrel
