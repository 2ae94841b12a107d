/*
 * Gives the connection states their names for the log and passes changes and reads on to
 * RoomConnection. No state is stored here.
 */
#include "game/multiplayer/connection/ConnectionStateManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/connection/RoomConnection.h"

namespace kestrel {

const char* ConnectionStateName(ConnectionState state) {
    switch (state) {
        case ConnectionState::NotYetConnected: return "NotYetConnected";
        case ConnectionState::Disconnected: return "Disconnected";
        case ConnectionState::InitialConnecting: return "InitialConnecting";
        case ConnectionState::Connecting: return "Connecting";
        case ConnectionState::Connected: return "Connected";
        case ConnectionState::InLobby: return "InLobby";
        case ConnectionState::InRoom: return "InRoom";
        case ConnectionState::LeavingRoom: return "LeavingRoom";
        case ConnectionState::LeavingLobby: return "LeavingLobby";
    }
    // The switch has no default, so a compiler can warn of an enumerator left without a name. Only
    // a value outside the listed ones gets this far.
    throw std::out_of_range("ConnectionState " + std::to_string(static_cast<int>(state)));
}

// The name is looked up before the state is stored, so a value without a name throws and leaves
// the old state in place.
void ConnectionStateManager::UpdateState(ConnectionState newState) {
    engine::Log(std::string("Connection state change:") + ConnectionStateName(newState));
    RoomConnection::SetState(newState);
}

bool ConnectionStateManager::NowIs(ConnectionState checkState) { return GetCurrentState() == checkState; }

ConnectionState ConnectionStateManager::GetCurrentState() { return RoomConnection::State(); }

}  // namespace kestrel
