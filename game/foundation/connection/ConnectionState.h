#pragma once

namespace kestrel {

// Where the client stands with the room service.
enum class ConnectionState : int {
    NotYetConnected = 0,
    Disconnected = 1,
    InitialConnecting = 2,
    Connecting = 3,
    Connected = 4,
    InLobby = 5,
    InRoom = 6,
    LeavingRoom = 7,
    LeavingLobby = 8
};

}  // namespace kestrel
