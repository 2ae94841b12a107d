#pragma once

#include <cstdint>
#include <string>

#include "rooms/client/WriteThroughTable.h"

namespace kestrel::rooms {

// A member of the room as this client sees it.
struct RoomPlayer {
    std::int32_t actor = 0;
    std::string nickname;
    bool isLocal = false;
    WriteThroughTable properties;

    const Table& Properties() const { return properties.Values(); }
};

// One row of the lobby's room list, as the server sent it (a delta row may say removed).
struct RoomListEntry {
    std::string name;
    std::int32_t playerCount = 0;
    std::int32_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    bool removed = false;
    Table listedProperties;
};

// The server's figures for this app id and version.
struct AppStats {
    std::int32_t playersOnline = 0;
    std::int32_t roomCount = 0;
    std::int32_t playersInRooms = 0;
};

}  // namespace kestrel::rooms
