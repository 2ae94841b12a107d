/*
 * One call registers all three template groups; run it before building a game interface, which
 * instantiates its top bar by name.
 */
#include "game/hud/panels/PanelsTemplates.h"

#include "game/hud/panels/FeedbackTemplates.h"
#include "game/hud/panels/InterfaceTemplates.h"
#include "game/hud/panels/TopBarTemplates.h"

namespace kestrel {

void RegisterPanelsTemplates(engine::Resources& resources) {
    TopBarTemplates::Register(resources);
    FeedbackTemplates::Register(resources);
    InterfaceTemplates::Register(resources);
}

}  // namespace kestrel
