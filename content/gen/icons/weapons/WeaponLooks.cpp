/*
 * Holds a fixed table that gives each weapon id a model name, a list of colours and a flag, and
 * looks entries up by id. All builds the table on its first call, and Find searches that same
 * table.
 */
#include "content/gen/icons/weapons/WeaponLooks.h"

namespace kestrel::content {

using engine::Color;

namespace {

// The record palette: gunmetal, black, dark earth, tan, olive, steel.
constexpr Color kBlack{0.16f, 0.16f, 0.17f};
constexpr Color kEarth{0.32f, 0.3f, 0.27f};
constexpr Color kTan{0.45f, 0.36f, 0.24f};
constexpr Color kOlive{0.22f, 0.26f, 0.2f};
constexpr Color kSteel{0.55f, 0.55f, 0.57f};

}  // namespace

const std::vector<WeaponLook>& WeaponLooks::All() {
    // Each colour list is a run through the palette in the order black, earth, tan, olive, steel,
    // starting over after steel; rifle1 has steel, black, earth, tan. The flag is set for the
    // three sniper entries alone.
    static const std::vector<WeaponLook> looks = {
        {"pistol1", "pistol", {kBlack, kEarth, kTan}, false},
        {"pistol2", "pistol", {kEarth, kTan, kOlive}, false},
        {"pistol3", "pistol", {kTan, kOlive, kSteel}, false},
        {"pistol4", "pistol", {kOlive, kSteel, kBlack}, false},
        {"heavy1", "shotgun", {kBlack, kEarth, kTan}, false},
        {"heavy2", "shotgun", {kEarth, kTan, kOlive}, false},
        {"heavy3", "lmg", {kTan, kOlive, kSteel, kBlack}, false},
        {"rifle1", "rifle", {kSteel, kBlack, kEarth, kTan}, false},
        {"rifle2", "rifle", {kBlack, kEarth, kTan, kOlive}, false},
        {"rifle3", "rifle", {kEarth, kTan, kOlive, kSteel}, false},
        {"smg1", "smg", {kSteel, kBlack, kEarth}, false},
        {"smg2", "smg", {kBlack, kEarth, kTan}, false},
        {"smg3", "smg", {kEarth, kTan, kOlive, kSteel}, false},
        {"smg4", "smg", {kTan, kOlive, kSteel, kBlack}, false},
        {"smg5", "smg", {kOlive, kSteel, kBlack, kEarth}, false},
        {"sniper1", "sniper", {kTan, kOlive, kSteel}, true},
        {"sniper2", "sniper", {kOlive, kSteel, kBlack, kEarth}, true},
        {"sniper3", "sniper", {kSteel, kBlack, kEarth, kTan}, true},
    };
    return looks;
}

// Needs an exact match and gives null for an unknown id. The pointer leads into the static table,
// so the caller doesn't own it.
const WeaponLook* WeaponLooks::Find(const std::string& id) {
    for (const WeaponLook& look : All())
        if (look.id == id) return &look;
    return nullptr;
}

}  // namespace kestrel::content
