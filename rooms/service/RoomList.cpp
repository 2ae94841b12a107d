/*
 * Builds the tables a client's room list is made of and cuts long lists into message-sized parts.
 * Live and removed entries carry the same set of keys, so a reader can treat both alike and look
 * at the removed flag.
 */
#include "rooms/service/RoomList.h"

#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/Value.h"
#include "rooms/server/PolicyChecks.h"
#include "rooms/server/Room.h"

namespace kestrel::rooms {

bool IsListed(const Room& room) {
    return room.IsVisible() && !room.Empty();
}

Table RoomListEntry(const Room& room) {
    Table listed;
    for (const std::string& key : room.LobbyKeys()) {
        // A lobby key may name a property the room does not have; it is then left out.
        if (const Value* value = room.Properties().Find(TableKey(key))) listed.Set(TableKey(key), *value);
    }
    Table entry;
    entry.Set(param::kRoomName, room.Name());
    entry.Set(param::kPlayerCount, static_cast<std::int32_t>(room.Actors().size()));
    entry.Set(param::kMaxPlayers, room.MaxPlayers());
    entry.Set(param::kOpen, room.IsOpen());
    entry.Set(param::kVisible, room.IsVisible());
    entry.Set(param::kRemoved, false);
    entry.Set(param::kRoomProperties, std::move(listed));
    return entry;
}

Table RemovedRoomEntry(const std::string& name) {
    Table entry;
    entry.Set(param::kRoomName, name);
    entry.Set(param::kPlayerCount, 0);
    entry.Set(param::kMaxPlayers, 0);
    entry.Set(param::kOpen, false);
    entry.Set(param::kVisible, false);
    entry.Set(param::kRemoved, true);
    entry.Set(param::kRoomProperties, Table{});
    return entry;
}

std::vector<Array> SplitRoomList(Array entries, std::size_t maxBytes) {
    std::vector<Array> lists;
    std::size_t at = 0;
    do {
        Array list;
        std::size_t bytes = 0;
        // With a limit of 100, entries of 60, 30 and 50 bytes become {60, 30} and {50}. The
        // empty-list test lets an entry of 150 go alone; without it the outer loop would never
        // advance.
        while (at < entries.size() && (list.empty() || bytes + WireBytesBound(entries[at]) <= maxBytes)) {
            bytes += WireBytesBound(entries[at]);
            list.push_back(std::move(entries[at++]));
        }
        // Also runs once for no entries, giving one empty list, so a full list of zero rooms is
        // still sent.
        lists.push_back(std::move(list));
    } while (at < entries.size());
    return lists;
}

}  // namespace kestrel::rooms
