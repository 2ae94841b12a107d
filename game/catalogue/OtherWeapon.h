#pragma once

namespace kestrel {

// Shop items that are not guns.
enum class OtherWeapon : int { Bomb = 0, Armor = 1, FullArmor = 2 };

}  // namespace kestrel
