#pragma once

namespace kestrel {

// The shop category of a weapon.
enum class WeaponType : int { Pistols = 0, Heavy = 1, Smgs = 2, Rifles = 3, Sniper = 4, Other = 5 };

}  // namespace kestrel
