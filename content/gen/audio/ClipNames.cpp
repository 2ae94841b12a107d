/*
 * Builds the clip names from weapon ids, sound kinds and variant numbers. All() goes through the
 * weapon ids, asks SoundsOf which sounds each has, joins them with Weapon, and then adds the
 * numbered and fixed names. The recipe lookup in GeneratedClips.cpp rebuilds the same names to
 * find a match, so a new fixed name needs a branch there too.
 */
#include "content/gen/audio/ClipNames.h"

namespace kestrel::content {

const std::vector<std::string>& ClipNames::WeaponIds() {
    // Built on the first call and kept, so callers may hold the reference. This order is also the
    // order of the weapon clips in All().
    static const std::vector<std::string> ids = {
        "pistol1", "pistol2", "pistol3", "pistol4", "heavy1", "heavy2", "heavy3",  "rifle1",  "rifle2",
        "rifle3",  "smg1",    "smg2",    "smg3",    "smg4",   "smg5",   "sniper1", "sniper2", "sniper3"};
    return ids;
}

std::string_view ClipNames::SoundSuffix(WeaponSound sound) {
    switch (sound) {
        case WeaponSound::Fire:
            return "fire";
        case WeaponSound::FireEmpty:
            return "fire_empty";
        case WeaponSound::Reload:
            return "reload";
        case WeaponSound::ReloadEmpty:
            return "reload_empty";
        case WeaponSound::ReloadOpen:
            return "reload_open";
        case WeaponSound::ReloadInsert:
            return "reload_insert";
        case WeaponSound::ReloadClose:
            return "reload_close";
        case WeaponSound::Holster:
            return "holster";
        case WeaponSound::Unholster:
            return "unholster";
        case WeaponSound::Bolt:
            return "bolt";
    }
    // Reached only by a value outside the enum.
    return "fire";
}

// Does not check that the weapon has the sound: "pistol1" with Bolt gives "pistol1_bolt", which
// All() does not list.
std::string ClipNames::Weapon(std::string_view weaponId, WeaponSound sound) {
    return std::string(weaponId) + "_" + std::string(SoundSuffix(sound));
}

std::vector<WeaponSound> ClipNames::SoundsOf(std::string_view id) {
    std::vector<WeaponSound> s = {WeaponSound::Fire,        WeaponSound::FireEmpty, WeaponSound::Reload,
                                  WeaponSound::ReloadEmpty, WeaponSound::Holster,   WeaponSound::Unholster};
    // heavy3 and sniper3 match neither test and keep the six common sounds.
    if (id == "heavy1" || id == "heavy2")
        s.insert(s.end(), {WeaponSound::ReloadOpen, WeaponSound::ReloadInsert, WeaponSound::ReloadClose});
    if (id == "sniper1" || id == "sniper2") s.push_back(WeaponSound::Bolt);
    return s;
}

std::string ClipNames::Knife(int variant) {
    return "knife_" + std::to_string(variant);
}

std::string ClipNames::GrenadeThrow(int variant) {
    return "grenade_throw_" + std::to_string(variant);
}

// Gives 125 names: 18 weapons with 6 sounds each, 6 shell reload sounds, 2 bolts, 4 numbered
// variants and 5 fixed names.
std::vector<std::string> ClipNames::All() {
    std::vector<std::string> names;
    for (const std::string& id : WeaponIds())
        for (WeaponSound s : SoundsOf(id)) names.push_back(Weapon(id, s));
    for (int i = 1; i <= kKnifeVariants; ++i) names.push_back(Knife(i));
    for (int i = 1; i <= kGrenadeThrowVariants; ++i) names.push_back(GrenadeThrow(i));
    for (std::string_view n : {kGrenadeImpact, kBotFootstep, kBombBang, kGgKill, kMenuMusic})
        names.emplace_back(n);
    return names;
}

}  // namespace kestrel::content
