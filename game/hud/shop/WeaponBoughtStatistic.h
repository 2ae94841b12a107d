#pragma once

#include <functional>
#include <string>

namespace kestrel {

// Where the shop reports a bought gun for the per-weapon "WeaponBought" statistic. The
// statistics store is not part of the game yet; it installs `record` when it arrives. Until then
// a purchase is counted nowhere.
struct WeaponBoughtStatistic {
    static inline std::function<void(const std::string& weaponId)> record;

    static void Add(const std::string& weaponId) {
        if (record) record(weaponId);
    }
};

}  // namespace kestrel
