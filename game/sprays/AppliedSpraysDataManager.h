#pragma once

#include <optional>
#include <string>

#include "game/sprays/AppliedSprayData.h"

namespace kestrel {

// The sprays painted on weapon details, one store key per detail:
// "pref_applied_sprite_" + weapon id + detail index ("pref_applied_sprite_rifle10").
class AppliedSpraysDataManager {
public:
    static constexpr const char* kPrefAppliedSprite = "pref_applied_sprite_";

    static std::string Key(const std::string& weaponId, int detailIndex);
    // None when nothing is stored, and (with a warning) when the stored text does not read.
    static std::optional<AppliedSprayData> GetAppliedSpray(const std::string& weaponId, int detailIndex);
    static void SetSprayToWeapon(const std::string& weaponId, int detailIndex, const std::string& sprayId,
                                 float sprayPos, float spraySize);
    // Forgets the detail's spray.
    static void ClearSpray(const std::string& weaponId, int detailIndex);
};

}  // namespace kestrel
