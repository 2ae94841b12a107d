#pragma once

#include <string_view>

namespace kestrel {

// Every on-screen control the player can move, resize and fade; the member names are stored in
// the layout keys, so they never change.
enum class Control {
    Move = 0,
    FireLeft = 1,
    FireRight = 2,
    Reload = 3,
    FlipWeapon = 4,
    Aim = 5,
    Knife = 6,
    Grenade = 7,
    Pose = 8,
    InspectWeapon = 9,
    PlantDefuse = 10,
    Jump = 11,
    Shop = 12,
    PickUpWeapon = 13,
};

inline constexpr int kControlCount = 14;

// The member's name ("FireLeft"); a value outside the enumeration throws.
std::string_view ControlName(Control control);

}  // namespace kestrel
