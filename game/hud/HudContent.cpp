/*
 * Gathers the registration of the controls, shop, panels, gun-game standings and chat templates
 * into one call, handing the same resource store to each in turn.
 */
#include "game/hud/HudContent.h"

#include "game/hud/chat/ChatTemplates.h"
#include "game/hud/controls/ControlsTemplates.h"
#include "game/hud/gungame/GunGameStandings.h"
#include "game/hud/panels/PanelsTemplates.h"
#include "game/hud/shop/ShopTemplates.h"

namespace kestrel {

void RegisterHudContent(engine::Resources& resources) {
    RegisterControlsTemplates(resources);
    RegisterShopTemplates(resources);
    RegisterPanelsTemplates(resources);
    RegisterGunGameStandings(resources);
    ChatTemplates::Register(resources);
}

}  // namespace kestrel
