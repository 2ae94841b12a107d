#pragma once
// How each weapon record looks from the side: its model family, the colours of its paintable
// details and its sight, as the records in content/weapons/info give them. The records belong to
// the game and the pictures are drawn below it, so the look is kept here; a test checks that both
// agree.

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel::content {

struct WeaponLook {
    std::string id;
    std::string family;  // a WeaponModels family: pistol, smg, rifle, sniper, shotgun, lmg
    std::vector<engine::Color> detailColors;
    bool sniperScope = false;
};

class WeaponLooks {
public:
    // The 18 weapons in catalogue order.
    static const std::vector<WeaponLook>& All();
    // None for an id without a look.
    static const WeaponLook* Find(const std::string& id);
};

}  // namespace kestrel::content
