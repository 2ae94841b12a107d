/*
 * Saves building weapons anew by keeping those a body never equipped and giving them to the next
 * one. Store moves them from an inventory to an inactive holder object, and TakeOrInstantiate
 * hands one out by prefab name or builds it if none is stored.
 */
#include "game/combat/weapons/WeaponRack.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

using namespace engine;

WeaponRack& WeaponRack::Get() { return GameContext::Get().Part<WeaponRack>(); }

GameObject* WeaponRack::Holder() {
    if (GameObject* existing = holder.Get()) return existing;
    // A root of the scene, so it goes with the scene; inactive, so nothing on it runs or collides.
    GameObject* created = GameObject::Create("WeaponRack");
    created->SetActive(false);
    holder.Reset(created);
    // The old holder took its child weapons with it, so their entries are dropped.
    stored.clear();
    return created;
}

void WeaponRack::Store(Inventory& inventory) {
    WeaponBehaviour* equipped = inventory.GetEquipped();
    auto& weapons = inventory.weapons;
    // The order of the kept weapons is preserved. Those moved to the tail are non-null and have a
    // weaponInfo, which the loop below relies on.
    auto kept = std::stable_partition(weapons.begin(), weapons.end(), [&](const Ref<WeaponBehaviour>& ref) {
        WeaponBehaviour* w = ref.Get();
        return !w || w == equipped || w->everEquipped || !w->weaponInfo;
    });
    for (auto it = kept; it != weapons.end(); ++it) {
        GameObject* go = it->Get()->GetGameObject();
        go->SetActive(false);
        // Holder may clear the stored list, so it has to be called before the new entry is added.
        go->GetTransform()->SetParent(Holder()->GetTransform(), false);
        stored.push_back({it->Get()->weaponInfo->weaponPrefab, Ref<GameObject>(go)});
    }
    weapons.erase(kept, weapons.end());
    auto at = std::find_if(weapons.begin(), weapons.end(), [&](const auto& r) { return r.Get() == equipped; });
    // Erasing shifts positions: if slot 0 was stored and slot 1 is equipped, the index becomes 0.
    inventory.equippedIndex = at == weapons.end() ? -1 : static_cast<int>(at - weapons.begin());
}

GameObject* WeaponRack::TakeOrInstantiate(std::string_view prefab, Transform* parent) {
    std::erase_if(stored, [](const Stored& s) { return !s.weapon; });
    auto it = std::find_if(stored.begin(), stored.end(), [&](const Stored& s) { return s.prefab == prefab; });
    if (it == stored.end()) return Instantiate(prefab, parent);
    GameObject* go = it->weapon.Get();
    stored.erase(it);
    // A stored weapon comes back still inactive, as Store left it; switching it on is left to the
    // caller.
    go->GetTransform()->SetParent(parent, false);
    return go;
}

}  // namespace kestrel
