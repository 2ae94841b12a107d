#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The 18 weapon ids in catalogue order (also the order of per-weapon statistics). Each has a
// record at "weapons/info/" + id.
struct WeaponIds {
    static inline const std::vector<std::string> ids = {
        "pistol1", "pistol2", "pistol3", "pistol4", "heavy1", "heavy2", "heavy3",  "rifle1",  "rifle2",
        "rifle3",  "smg1",    "smg2",    "smg3",    "smg4",   "smg5",   "sniper1", "sniper2", "sniper3"};
    static constexpr const char* kInfoPath = "weapons/info/";
};

}  // namespace kestrel
