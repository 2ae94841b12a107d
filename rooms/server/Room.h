#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/ops/ParamKey.h"
#include "rooms/ops/RoomRefusal.h"
#include "rooms/protocol/Table.h"
#include "rooms/server/Actor.h"
#include "rooms/server/Outbound.h"

namespace kestrel::rooms {

struct RoomOptions {
    std::int32_t maxPlayers = 10;
    bool open = true;
    bool visible = true;
    Table properties;
};

// One room's state and the single order of everything that happens in it. Each operation either
// refuses (changing nothing, appending nothing) or applies and appends the messages to send, in
// the order they must be sent; every event carries the next room sequence number.
class Room {
public:
    Room(std::string name, RoomOptions options);

    // The joiner gets the whole snapshot, the others PlayerJoined. Actor numbers start at 1 and are
    // never reused in this room.
    RoomRefusal Join(const std::string& nickname, Table properties, std::int32_t& actor, std::vector<Outbound>& out);
    // The others get PlayerLeft, naming the new master when the leaver was it (the lowest number
    // left takes over).
    RoomRefusal Leave(std::int32_t actor, std::vector<Outbound>& out);
    // Null deletes a key. Every member, the writer included, gets the keys as applied, even when a
    // value did not change.
    RoomRefusal SetRoomProperties(std::int32_t sender, const Table& changes, std::vector<Outbound>& out);
    RoomRefusal SetPlayerProperties(std::int32_t sender, std::int32_t target, const Table& changes, std::vector<Outbound>& out);
    // call holds what the callee needs (object, method, arguments); the sender is stamped here.
    RoomRefusal RaiseCall(std::int32_t sender, CallTarget target, const Table& call, std::vector<Outbound>& out);
    // Master only; everyone is told.
    RoomRefusal SetFlags(std::int32_t sender, bool open, bool visible, std::vector<Outbound>& out);

    const std::string& Name() const { return name; }
    std::int32_t MaxPlayers() const { return maxPlayers; }
    bool IsOpen() const { return open; }
    bool IsVisible() const { return visible; }
    const Table& Properties() const { return properties; }
    // 0 when empty.
    std::int32_t Master() const { return master; }
    const std::vector<Actor>& Actors() const { return actors; }
    const Actor* FindActor(std::int32_t number) const;
    bool Empty() const { return actors.empty(); }
    std::int64_t Seq() const { return seq; }

private:
    Actor* Find(std::int32_t number);
    std::vector<std::int32_t> Everyone() const;
    std::vector<std::int32_t> EveryoneBut(std::int32_t actor) const;
    Message Event(std::uint16_t opCode, std::int32_t sender);
    Message Snapshot(std::int32_t you) const;

    std::string name;
    std::int32_t maxPlayers;
    bool open;
    bool visible;
    Table properties;
    std::vector<Actor> actors;  // ascending numbers: joins append a number above all before
    std::int32_t nextActor = 1;
    std::int32_t master = 0;
    std::int64_t seq = 0;
};

}  // namespace kestrel::rooms
