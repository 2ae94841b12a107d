/*
 * Keeps the weapons a body carries as child objects, along with the weapon list in its player
 * record. AddWeapon creates a hidden weapon and, in Classic mode, first marks the one in the same
 * slot for removal. Equip later destroys the marked weapons, corrects the index and shows the
 * chosen weapon; until then a marked weapon stays in the list and among the children.
 * RefreshWeapons fills the inventory from the record, Init from the children already there.
 */
#include "game/combat/weapons/Inventory.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Coroutine.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

using namespace engine;

namespace {

PlayerData* RecordOf(const OnPlayer& self) {
    CharacterBehaviour* body = self.GetPlayer();
    return body ? body->playerData.get() : nullptr;
}

// Compares the contents, so an equal WeaponInfo held by another pointer counts as contained.
bool Contains(const std::vector<std::shared_ptr<WeaponInfo>>& list, const WeaponInfo& info) {
    return std::any_of(list.begin(), list.end(), [&](const auto& w) { return w && *w == info; });
}

}  // namespace

void Inventory::RefreshWeapons() {
    player.Reset(GetGameObject()->GetComponentInParent<CharacterBehaviour>(true));
    PlayerData* record = RecordOf(*this);
    if (!record || record->weapons.empty()) {
        std::shared_ptr<WeaponInfo> first = defaultWeapon;
        const LadderWeapon& weaponByLevel = Ladder().weaponByLevel;
        // In GunGame the ladder's weapon for the record's level replaces the default; when the
        // ladder gives none, the default stays.
        if (GameInfo::Get().gameMode == GameMode::GunGame && weaponByLevel && record)
            if (auto ladder = weaponByLevel(record->ggLevel)) first = ladder;
        if (!first) return;
        AddWeapon(first, false, true);
        Equip(0);
        return;
    }
    auto carried = record->weapons;  // AddWeapon may edit the record's list
    // These weapons come from the record, so they are not appended to it again.
    for (const auto& info : carried) AddWeapon(info, false, false);
    for (auto& w : weapons)
        if (w) w->GetGameObject()->SetActive(false);
    Equip(static_cast<int>(weapons.size()) - 1);
}

void Inventory::AddWeapon(const std::shared_ptr<WeaponInfo>& info, bool animate, bool appendToPlayerData) {
    if (!info) return;
    WeaponBehaviour* current = equipped.Get();
    // In GunGame, being given the weapon already in hand changes nothing.
    if (GameInfo::Get().gameMode == GameMode::GunGame && current && current->weaponInfo == info) return;
    PlayerData* record = RecordOf(*this);
    if (appendToPlayerData && record && !Contains(record->weapons, *info)) record->weapons.push_back(info);
    // This has to run before the new weapon joins the list, or the search for the same slot could
    // find the new weapon itself.
    bool dropped = GameInfo::Get().gameMode == GameMode::Classic && DropWeaponIfNeed(info);

    GameObject* created = Instantiate(info->weaponPrefab, GetTransform());
    if (!created) return;
    auto* weapon = created->GetComponent<WeaponBehaviour>();
    // A prefab without a WeaponBehaviour cannot be carried, so its instance is removed again.
    if (!weapon) {
        Destroy(created);
        return;
    }
    // A weaponInfo the instance already has takes precedence over the one passed in.
    if (!weapon->weaponInfo) weapon->weaponInfo = info;
    // Shown only when equipped.
    created->SetActive(false);
    weapons.emplace_back(weapon);

    if (animate && player) {
        // The new weapon is the last child, but a dropped one still sits among the children until
        // Equip clears it. With two weapons carried and one dropped there are 3 children, and 3 -
        // 2 = 1 is the new weapon's index after the clearing.
        int index = GetTransform()->ChildCount() - (dropped ? 2 : 1);
        StartCoroutine(player.Get(), "Equip", index);
    }
}

// Compares pointers, not contents: an equal WeaponInfo held by another pointer does not match.
bool Inventory::HasWeapon(const std::shared_ptr<WeaponInfo>& info) const {
    return std::any_of(weapons.begin(), weapons.end(), [&](const auto& w) { return w && w->weaponInfo == info; });
}

WeaponBehaviour* Inventory::GetWeaponWithSameType(WeaponType type) const {
    for (const auto& w : weapons) {
        if (!w || !w->weaponInfo) continue;
        // There are two slots, pistol and everything else: two types match when both are in the
        // pistol slot or both are outside it. The first match in list order wins.
        if (IsPistolSlot(w->weaponInfo->type) == IsPistolSlot(type)) return w.Get();
    }
    return nullptr;
}

bool Inventory::DropWeaponIfNeed(const std::shared_ptr<WeaponInfo>& info) {
    WeaponBehaviour* same = GetWeaponWithSameType(info->type);
    if (!same) return false;
    if (PlayerData* record = RecordOf(*this)) {
        auto& list = record->weapons;
        // Removes each entry equal in content to the dropped weapon, so the record does not bring
        // it back at the next refresh.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& w) { return w && same->weaponInfo && *w == *same->weaponInfo; }),
                   list.end());
    }
    // The weapon is just marked here, as it may still be in hand; Equip destroys it.
    weaponsToClear.emplace_back(same);
    // The drop appears above and in front of the inventory. Without a body or a DropWeaponManager
    // nothing is dropped into the world, but the weapon still leaves the inventory.
    if (CharacterBehaviour* body = GetPlayer())
        if (auto* drops = body->GetComponent<DropWeaponManager>())
            drops->DropWeapon(same->weaponInfo, GetTransform()->Position() + math::Up + GetTransform()->Forward());
    return true;
}

int Inventory::GetLastIndex() const {
    int count = GetWeaponsCount();
    // Wraps at the front: of 3 weapons, index 0 leads to 2. With no weapons the result is -1,
    // which Equip turns down.
    return equippedIndex - 1 < 0 ? count - 1 : equippedIndex - 1;
}

int Inventory::GetNextIndex() const {
    int count = GetWeaponsCount();
    // Wraps at the end: of 3 weapons, index 2 leads to 0.
    return equippedIndex + 1 >= count ? 0 : equippedIndex + 1;
}

void Inventory::Init(int equippedAtStart) {
    weapons.clear();
    for (auto* w : GetGameObject()->GetComponentsInChildren<WeaponBehaviour>(true)) {
        weapons.emplace_back(w);
        w->GetGameObject()->SetActive(false);
    }
    // An index out of range leaves all the weapons collected above hidden.
    Equip(equippedAtStart);
}

WeaponBehaviour* Inventory::Equip(int index) {
    // Clearing comes first, so the index passed in counts positions in the list without the marked
    // weapons.
    for (auto& gone : weaponsToClear) {
        WeaponBehaviour* w = gone.Get();
        // If the marked ref reads null, this takes out the other entries that read null as well.
        weapons.erase(std::remove_if(weapons.begin(), weapons.end(), [&](const auto& r) { return r.Get() == w; }),
                      weapons.end());
        if (w) Destroy(w->GetGameObject());
    }
    weaponsToClear.clear();
    // Indices may have moved when a weapon was cleared.
    if (WeaponBehaviour* current = equipped.Get()) {
        auto it = std::find_if(weapons.begin(), weapons.end(), [&](const auto& r) { return r.Get() == current; });
        equippedIndex = it == weapons.end() ? -1 : static_cast<int>(it - weapons.begin());
        if (it == weapons.end()) equipped.Reset();
    }

    // A bad index keeps the current weapon in hand, though the clearing above has already been
    // done.
    if (index < 0 || index >= GetWeaponsCount()) return equipped.Get();
    // Hiding comes before showing: when index is the current weapon, the other order would leave
    // it hidden.
    if (WeaponBehaviour* current = equipped.Get()) current->GetGameObject()->SetActive(false);
    equippedIndex = index;
    equipped = weapons[index];
    if (WeaponBehaviour* next = equipped.Get()) {
        // Set before the activation, so code that runs on activation already sees it.
        next->everEquipped = true;
        next->GetGameObject()->SetActive(true);
    }
    return equipped.Get();
}

}  // namespace kestrel
