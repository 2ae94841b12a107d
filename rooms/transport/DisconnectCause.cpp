/*
 * Translates disconnect causes into names and wire numbers into causes, falling back to None for
 * values it does not know.
 */
#include "rooms/transport/DisconnectCause.h"

namespace kestrel::rooms {

const char* DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None: return "None";
        case DisconnectCause::ConnectFailed: return "ConnectFailed";
        case DisconnectCause::Timeout: return "Timeout";
        case DisconnectCause::ServerTimeout: return "ServerTimeout";
        case DisconnectCause::AuthRejected: return "AuthRejected";
        case DisconnectCause::VersionMismatch: return "VersionMismatch";
        case DisconnectCause::ServerFull: return "ServerFull";
        case DisconnectCause::Kicked: return "Kicked";
        case DisconnectCause::ClientRequested: return "ClientRequested";
        case DisconnectCause::ServerShutdown: return "ServerShutdown";
    }
    // Reached only by a value that matches no enumerator above.
    return "None";
}

DisconnectCause DisconnectCauseFromWire(std::uint32_t code) {
    // ServerShutdown serves as the upper bound, checked before the cast; a cause numbered above it
    // would arrive as None unless this bound moves too.
    if (code > static_cast<std::uint32_t>(DisconnectCause::ServerShutdown)) return DisconnectCause::None;
    return static_cast<DisconnectCause>(code);
}

}  // namespace kestrel::rooms
