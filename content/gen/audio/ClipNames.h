#pragma once
// Names of every generated clip. Names travel over the network, so they are unique and fixed:
// weapon clips are "<weapon id>_<sound>" ("pistol1_fire", "heavy1_reload_insert").

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::content {

enum class WeaponSound {
    Fire,
    FireEmpty,
    Reload,
    ReloadEmpty,
    ReloadOpen,
    ReloadInsert,
    ReloadClose,
    Holster,
    Unholster,
    Bolt
};

struct ClipNames {
    static constexpr std::string_view kBombBang = "bomb_bang";
    static constexpr std::string_view kGgKill = "gg_kill";
    static constexpr std::string_view kGrenadeImpact = "grenade_impact";
    static constexpr std::string_view kBotFootstep = "bot_footstep";
    static constexpr std::string_view kMenuMusic = "menu_music";
    static constexpr int kKnifeVariants = 2;
    static constexpr int kGrenadeThrowVariants = 2;

    // The 18 weapon ids in catalogue order.
    static const std::vector<std::string>& WeaponIds();
    // "pistol1_fire".
    static std::string Weapon(std::string_view weaponId, WeaponSound sound);
    static std::string_view SoundSuffix(WeaponSound sound);
    // The sounds a weapon has: shell-by-shell reloads for the pump and auto shotguns, a bolt for
    // the bolt-action snipers.
    static std::vector<WeaponSound> SoundsOf(std::string_view weaponId);
    // "knife_1", "knife_2".
    static std::string Knife(int variant);
    // "grenade_throw_1", "grenade_throw_2".
    static std::string GrenadeThrow(int variant);
    // Every generated clip name.
    static std::vector<std::string> All();
};

}  // namespace kestrel::content
