#include "game/hud/controls/ControlsTemplates.h"

namespace kestrel {

void BuildTouchControls(engine::GameObject&) {}
void RegisterControlsTemplates(engine::Resources&) {}

}  // namespace kestrel
