/*
 * Forwards the local plant and defuse to Extensions, which receives the room client to write them
 * on.
 */
#include "game/multiplayer/combat/RoomBombNetwork.h"

#include "game/multiplayer/properties/Extensions.h"

namespace kestrel {

void RoomBombNetwork::WriteBombPlanted(Plant site) { Extensions::SetBombPlanted(client, site); }

void RoomBombNetwork::WriteBombDefused() { Extensions::SetBombDefused(client, true); }

}  // namespace kestrel
