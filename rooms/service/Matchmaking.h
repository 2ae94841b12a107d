#pragma once

#include <cstdint>
#include <vector>

#include "rooms/protocol/Table.h"

namespace kestrel::rooms {

class Room;

// Whether a random joiner may take a seat: open, visible, not full, of the size asked for
// (0: any) and with every expected entry equal to the listed property (type-sensitive).
bool MatchesRandomJoin(const Room& room, const Table& expected, std::int32_t expectedMaxPlayers);
// The fullest match, then the oldest; candidates are in creation order. Null when none.
const Room* PickRandomRoom(const std::vector<const Room*>& oldestFirst, const Table& expected, std::int32_t expectedMaxPlayers);

}  // namespace kestrel::rooms
