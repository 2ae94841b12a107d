#pragma once

#include <cstdint>

namespace kestrel::rooms {

// Why a connection ended; travels in ENet's disconnect data. 0 never travels, so a disconnect
// without data is a timeout (or a connect that never completed).
enum class DisconnectCause : std::uint32_t {
    None = 0,
    ConnectFailed = 1,
    Timeout = 2,
    ServerTimeout = 3,  // the service, not ENet, found the client silent (a frozen master)
    AuthRejected = 4,
    VersionMismatch = 5,
    ServerFull = 6,
    Kicked = 7,
    ClientRequested = 8,
    ServerShutdown = 9,  // the server process is closing
};

const char* DisconnectCauseName(DisconnectCause cause);
// A code from the other side; unknown codes read as None.
DisconnectCause DisconnectCauseFromWire(std::uint32_t code);

}  // namespace kestrel::rooms
