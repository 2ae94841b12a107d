#include "game/multiplayer/combat/BodyCallRoutes.h"

namespace kestrel {

void BodyCallRoutes::Register(rooms::CallHandlers&, engine::GameObject&) {}

}  // namespace kestrel
