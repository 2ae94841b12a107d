#pragma once

#include <string>

#include "rooms/protocol/Table.h"

namespace kestrel::rooms {

class Room;

// The lobby lists visible rooms with someone in them.
bool IsListed(const Room& room);
// A room list entry: name, counts, flags and only the listed properties, in the room's order.
Table RoomListEntry(const Room& room);
// The once-sent entry of a room that left the list (invisible, empty or gone).
Table RemovedRoomEntry(const std::string& name);

}  // namespace kestrel::rooms
