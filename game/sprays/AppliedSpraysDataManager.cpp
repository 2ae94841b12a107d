/*
 * Keeps each weapon detail's spray as a JSON text under its own key in the player's store.
 * Reading, writing and clearing all build the key through Key, so they agree on where a detail
 * lives. Nothing is cached here, and each call goes to the store.
 */
#include "game/sprays/AppliedSpraysDataManager.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/PrefsManager.h"
#include "game/sprays/SprayCatalogue.h"

namespace kestrel {

std::shared_ptr<SprayInfo> AppliedSprayData::GetSprayInfo() const { return SprayCatalogue::GetSprayInfo(sprayId); }

std::string AppliedSpraysDataManager::Key(const std::string& weaponId, int detailIndex) {
    return kPrefAppliedSprite + weaponId + std::to_string(detailIndex);
}

std::optional<AppliedSprayData> AppliedSpraysDataManager::GetAppliedSpray(const std::string& weaponId,
                                                                          int detailIndex) {
    engine::KeyValueStore& store = PrefsManager::Store();
    const std::string key = Key(weaponId, detailIndex);
    // Tells an unpainted detail, which is normal and gives no warning, from a stored text that
    // cannot be read.
    if (!store.HasKey(key)) return std::nullopt;
    auto record = engine::FromJson<AppliedSprayData>(store.GetString(key, ""));
    if (!record) engine::LogWarning(key + ": not an applied spray; the detail shows none");
    return record;
}

void AppliedSpraysDataManager::SetSprayToWeapon(const std::string& weaponId, int detailIndex,
                                                const std::string& sprayId, float sprayPos, float spraySize) {
    // Replaces the whole record. The braces fill the fields by position, so reordering the two
    // floats in AppliedSprayData would swap them without a compile error.
    PrefsManager::Store().SetString(Key(weaponId, detailIndex),
                                    engine::ToJson(AppliedSprayData{sprayId, sprayPos, spraySize}));
}

void AppliedSpraysDataManager::ClearSpray(const std::string& weaponId, int detailIndex) {
    // With the key gone, GetAppliedSpray returns none without a warning.
    PrefsManager::Store().DeleteKey(Key(weaponId, detailIndex));
}

}  // namespace kestrel
