#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

class Room;

// The lobby lists visible rooms with someone in them.
bool IsListed(const Room& room);
// A room list entry: name, counts, flags and only the listed properties, in the room's order.
Table RoomListEntry(const Room& room);
// Entries split into lists that each stay within the bytes given (one entry at least each).
std::vector<Array> SplitRoomList(Array entries, std::size_t maxBytes);
// The once-sent entry of a room that left the list (invisible, empty or gone).
Table RemovedRoomEntry(const std::string& name);

}  // namespace kestrel::rooms
