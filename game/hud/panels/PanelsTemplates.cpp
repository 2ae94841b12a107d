#include "game/hud/panels/PanelsTemplates.h"

namespace kestrel {

void RegisterPanelsTemplates(engine::Resources&) {}

}  // namespace kestrel
