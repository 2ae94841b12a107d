#pragma once

namespace kestrel {

// The step of the weapon paint shop.
enum class ShopState : int { Weapons = 0, Details = 1, ChooseSpray = 2, Confirm = 3 };

}  // namespace kestrel
