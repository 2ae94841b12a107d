/*
 * Collects the names of changed rooms per partition and turns them into deltas at most once per
 * interval. Touch only records a name; Due looks the room up later, so several changes in between
 * merge into one entry showing the latest state.
 */
#include "rooms/service/Lobby.h"

#include <algorithm>

#include "rooms/service/RoomList.h"

namespace kestrel::rooms {

void Lobby::Enter(const std::string& partition, SessionId session) {
    partitions[partition].members.push_back(session);
}

void Lobby::Leave(const std::string& partition, SessionId session) {
    auto it = partitions.find(partition);
    if (it != partitions.end()) std::erase(it->second.members, session);
}

void Lobby::Touch(const std::string& partition, const std::string& room) {
    std::vector<std::string>& changed = partitions[partition].changed;
    // Keeps each name once, so a room touched five times still gives one entry.
    if (std::find(changed.begin(), changed.end(), room) == changed.end()) changed.push_back(room);
}

void Lobby::Due(std::int64_t nowMs, const FindRoom& find, std::vector<Update>& out) {
    for (auto& [name, partition] : partitions) {
        // With an interval of 500 and the last delta at 1000, a change made at 1200 waits for
        // 1500.
        if (partition.changed.empty() || nowMs - partition.lastDeltaMs < intervalMs) continue;
        partition.lastDeltaMs = nowMs;
        Update update;
        for (const std::string& roomName : partition.changed) {
            const Room* room = find(roomName);
            auto known = std::find(partition.listed.begin(), partition.listed.end(), roomName);
            if (room && IsListed(*room)) {
                if (known == partition.listed.end()) partition.listed.push_back(roomName);
                update.entries.emplace_back(RoomListEntry(*room));
            } else if (known != partition.listed.end()) {
                partition.listed.erase(known);
                update.entries.emplace_back(RemovedRoomEntry(roomName));
            }
        }
        partition.changed.clear();
        // The listed names were updated above even with nobody in the lobby, so later removals are
        // still recognised.
        if (update.entries.empty() || partition.members.empty()) continue;
        update.to = partition.members;
        out.push_back(std::move(update));
    }
}

}  // namespace kestrel::rooms
