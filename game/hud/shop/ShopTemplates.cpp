#include "game/hud/shop/ShopTemplates.h"

namespace kestrel {

void BuildGameShop(engine::GameObject&) {}
void RegisterShopTemplates(engine::Resources&) {}

}  // namespace kestrel
