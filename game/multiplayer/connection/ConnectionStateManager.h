#pragma once

#include "game/foundation/connection/ConnectionState.h"

namespace kestrel {

const char* ConnectionStateName(ConnectionState state);

// The connection's state machine as the menu screens watch it. The value is the one the screens
// read through RoomConnection, so there is one state, not two.
class ConnectionStateManager {
public:
    // Logs "Connection state change:" and the state's name, stores it and announces it to every
    // IOnConnectionStateChange listener.
    static void UpdateState(ConnectionState newState);
    static bool NowIs(ConnectionState checkState);
    static ConnectionState GetCurrentState();
};

}  // namespace kestrel
