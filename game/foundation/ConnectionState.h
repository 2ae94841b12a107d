#pragma once

#include <string_view>

namespace kestrel {

// Where the client stands with the room service.
enum class ConnectionState : int {
    NotYetConnected = 0,    // no attempt yet since start
    Disconnected = 1,       // also just after leaving a room, until back on the master server
    InitialConnecting = 2,  // the first attempt of this run
    Connecting = 3,         // a later attempt, or a lobby or room join or creation
    Connected = 4,          // on the master server, not in a lobby
    InLobby = 5,
    InRoom = 6,
    LeavingRoom = 7,
    LeavingLobby = 8,
};

std::string_view ToString(ConnectionState state);

}  // namespace kestrel
