#pragma once

#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The scene object that carries the scene's loose scripts; a singleton with no fields.
class Scripts : public SceneSingleton<Scripts> {};

}  // namespace kestrel
