#pragma once

namespace kestrel {

// Which panel of the shop menu is shown.
enum class ShopMenuState : int { Main = 0, Cases = 1 };

}  // namespace kestrel
