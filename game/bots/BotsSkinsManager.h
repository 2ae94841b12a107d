#pragma once

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The scene's holder of the bots' looks; it has no behaviour of its own.
class BotsSkinsManager : public SceneSingleton<BotsSkinsManager> {};

}  // namespace kestrel
