/*
 * Polls the local player's equipped weapon and rewrites the label only when its numbers change.
 */
#include "game/hud/panels/AmmoTextManager.h"

#include "engine/ui/text/Text.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/Util.h"

namespace kestrel {

std::string AmmoTextManager::AmmoText(int current) {
    return std::to_string(current) + " / \u221E";
}

void AmmoTextManager::Refresh() {
    engine::Text* label = ammoText.Get();
    if (!label) return;
    Character* character = PlayerHolder::Get().player.Get();
    WeaponBehaviour* weapon = character ? character->GetEquippedWeapon() : nullptr;
    // The -1 for no weapon differs from an empty magazine's 0, so losing the weapon counts as a
    // change and clears the label.
    const int current = weapon ? weapon->GetAmmunitionCurrent() : -1;
    const int capacity = weapon ? weapon->GetAmmunitionTotal() : -1;
    if (current == shownCurrent && capacity == shownCapacity) return;
    shownCurrent = current;
    shownCapacity = capacity;
    // With a magazine of 30, 7 rounds are low (28 <= 30) and 8 are not (32).
    label->SetColor(weapon && IsLow(current, capacity) ? kLowColor : kNormalColor);
    Util::SetTextWithUpdate(label, weapon ? AmmoText(current) : "");
}

}  // namespace kestrel
