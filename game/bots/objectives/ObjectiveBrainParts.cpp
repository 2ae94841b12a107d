#include "game/bots/objectives/ObjectiveBrainParts.h"

namespace kestrel {

void RegisterObjectiveBrainParts() {}

}  // namespace kestrel
