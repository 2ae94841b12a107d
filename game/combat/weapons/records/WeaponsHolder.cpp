/*
 * Fills this game's weapon list on the first request, then answers lookups by scanning it in
 * order. Both finders go through GetAll, so callers need no separate loading step.
 */
#include "game/combat/weapons/records/WeaponsHolder.h"

#include "engine/core/Engine.h"
#include "game/catalogue/WeaponIds.h"

namespace kestrel {

const std::vector<std::shared_ptr<WeaponInfo>>& WeaponsHolder::GetAll() {
    auto& infos = Get().weaponInfos;
    // A record that fails to load is skipped, so the list can be shorter than the id table. If
    // none load it stays empty, and the next call tries them all again.
    if (infos.empty()) {
        auto& resources = engine::Engine::Get().GetResources();
        for (const auto& id : WeaponIds::ids)
            if (auto info = resources.Load<WeaponInfo>(WeaponIds::kInfoPath + id)) infos.push_back(info);
    }
    return infos;
}

std::shared_ptr<WeaponInfo> WeaponsHolder::GetWeaponById(std::string_view weaponId) {
    for (const auto& info : GetAll())
        if (info->id == weaponId) return info;
    return nullptr;
}

std::vector<std::shared_ptr<WeaponInfo>> WeaponsHolder::GetWeaponsByType(WeaponType weaponType) {
    std::vector<std::shared_ptr<WeaponInfo>> out;
    for (const auto& info : GetAll())
        if (info->type == weaponType) out.push_back(info);
    return out;
}

}  // namespace kestrel
