#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rooms/client/RoomPlayer.h"
#include "rooms/protocol/Message.h"

namespace kestrel::rooms {

// The room as this client knows it: what the snapshot said, kept current by the room's events.
struct RoomState {
    std::string name;
    std::int32_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    WriteThroughTable properties;
    std::vector<RoomPlayer> players;  // ascending actor numbers
    std::int32_t master = 0;
    std::int32_t localActor = 0;
    std::string linkToken;
    std::int64_t lastSeq = 0;
    // Our own creations, destroys and calls sent since: the room numbers each, but does not send
    // them back to us, so that many numbers may be missing from what we hear.
    std::int64_t unechoedOwnEvents = 0;

    // False (and cleared) when the snapshot is malformed.
    bool ApplySnapshot(const Table& params);
    void Clear() { *this = RoomState{}; }

    RoomPlayer* Find(std::int32_t actor);
    const RoomPlayer* Find(std::int32_t actor) const;
    RoomPlayer& Add(std::int32_t actor, std::string nickname, Table properties);
    std::optional<RoomPlayer> Remove(std::int32_t actor);
};

}  // namespace kestrel::rooms
