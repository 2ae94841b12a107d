#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Base of components that receive the room service's callbacks (connection, lobby, room, player
// and property events) while enabled. The callback operations are added here when the
// multiplayer client lands; until then it is a plain component.
class RoomCallbacksBehaviour : public engine::Behaviour {};

}  // namespace kestrel
