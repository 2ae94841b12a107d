#pragma once

#include "game/multiplayer/connection/ConnectionManager.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

// The room client of the running game, or none without a room connection.
inline rooms::RoomClient* MatchRoomClient() {
    ConnectionManager* connection = ConnectionManager::get();
    return connection ? &connection->Client() : nullptr;
}

}  // namespace kestrel
