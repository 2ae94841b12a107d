/*
 * Chooses a room for a random joiner: PickRandomRoom walks the candidates once and keeps the best
 * of those that MatchesRandomJoin lets through.
 */
#include "rooms/service/Matchmaking.h"

#include <algorithm>

#include "rooms/protocol/Value.h"
#include "rooms/server/Room.h"

namespace kestrel::rooms {

bool MatchesRandomJoin(const Room& room, const Table& expected, std::int32_t expectedMaxPlayers) {
    if (!room.IsOpen() || !room.IsVisible() || room.Empty()) return false;
    if (static_cast<std::int32_t>(room.Actors().size()) >= room.MaxPlayers()) return false;
    if (expectedMaxPlayers != 0 && room.MaxPlayers() != expectedMaxPlayers) return false;
    const auto& listed = room.LobbyKeys();
    for (const TableEntry& entry : expected) {
        if (entry.key.IsNumber()) return false;
        // A property outside the lobby keys refuses the room even when its value is equal, so
        // matching uses nothing the room list hides. An empty expected table skips this loop.
        if (std::find(listed.begin(), listed.end(), entry.key.Name()) == listed.end()) return false;
        const Value* value = room.Properties().Find(entry.key);
        if (!value || !(*value == entry.value)) return false;
    }
    return true;
}

// Relies on the caller's order for ties: with 3, 5 and 5 actors seated, the first of the fives is
// returned.
const Room* PickRandomRoom(const std::vector<const Room*>& oldestFirst, const Table& expected, std::int32_t expectedMaxPlayers) {
    const Room* best = nullptr;
    for (const Room* room : oldestFirst) {
        if (!MatchesRandomJoin(*room, expected, expectedMaxPlayers)) continue;
        // Strictly fuller wins, so among equals the oldest stays.
        if (!best || room->Actors().size() > best->Actors().size()) best = room;
    }
    return best;
}

}  // namespace kestrel::rooms
