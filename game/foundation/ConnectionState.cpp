/*
 * Turns a connection state into its enumerator's name, which ConnectionStateManager puts in its
 * log line.
 */
#include "game/foundation/ConnectionState.h"

namespace kestrel {

std::string_view ToString(ConnectionState state) {
    switch (state) {
        case ConnectionState::NotYetConnected:
            return "NotYetConnected";
        case ConnectionState::Disconnected:
            return "Disconnected";
        case ConnectionState::InitialConnecting:
            return "InitialConnecting";
        case ConnectionState::Connecting:
            return "Connecting";
        case ConnectionState::Connected:
            return "Connected";
        case ConnectionState::InLobby:
            return "InLobby";
        case ConnectionState::InRoom:
            return "InRoom";
        case ConnectionState::LeavingRoom:
            return "LeavingRoom";
        case ConnectionState::LeavingLobby:
            return "LeavingLobby";
    }
    // Reached only by an integer cast to a value outside the enum. The switch has no default case,
    // so a compiler can warn when a new state is not handled.
    return "Unknown";
}

}  // namespace kestrel
