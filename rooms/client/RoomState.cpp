/*
 * Builds the room from a snapshot and keeps its player list sorted by actor number. ApplySnapshot
 * either fills the whole state or leaves it cleared; Add and Remove then follow joins and leaves.
 */
#include "rooms/client/RoomState.h"

#include <algorithm>
#include <utility>

#include "rooms/client/FieldReader.h"
#include "rooms/ops/ParamKey.h"

namespace kestrel::rooms {

bool RoomState::ApplySnapshot(const Table& params) {
    // Also resets the event count and the old players, which would otherwise look like duplicates
    // below.
    Clear();
    FieldReader fields(params);
    lastSeq = fields.Int64(param::kRoomSeq);
    name = fields.String(param::kRoomName);
    // Has to be read before the players, because Add compares against it to set isLocal.
    localActor = fields.Int32(param::kYourActor);
    master = fields.Int32(param::kMaster);
    maxPlayers = fields.Int32(param::kMaxPlayers);
    open = fields.BoolOr(param::kOpen, true);
    visible = fields.BoolOr(param::kVisible, true);
    if (fields.Has(param::kRoomProperties)) properties.Reset(fields.TableAt(param::kRoomProperties));
    linkToken = fields.StringOr(param::kLinkToken, "");
    for (const Value& entry : fields.ArrayAt(param::kPlayers)) {
        const Table* player = entry.As<Table>();
        if (!player) return Clear(), false;
        FieldReader p(*player);
        const std::int32_t actor = p.Int32(param::kActor);
        std::string nickname = p.String(param::kNickname);
        Table props = p.TableAt(param::kProperties);
        if (!p.Ok() || actor <= 0 || Find(actor)) return Clear(), false;
        Add(actor, std::move(nickname), std::move(props));
    }
    // A snapshot that does not list us is refused, so callers may rely on finding the local
    // player.
    if (!fields.Ok() || !Find(localActor)) return Clear(), false;
    return true;
}

RoomPlayer* RoomState::Find(std::int32_t actor) {
    return const_cast<RoomPlayer*>(std::as_const(*this).Find(actor));
}

const RoomPlayer* RoomState::Find(std::int32_t actor) const {
    auto it = std::find_if(players.begin(), players.end(), [&](const RoomPlayer& p) { return p.actor == actor; });
    return it == players.end() ? nullptr : &*it;
}

RoomPlayer& RoomState::Add(std::int32_t actor, std::string nickname, Table properties) {
    // Adding 2 to 1, 3, 4 stops at 3 and inserts before it. The insertion can move players, so
    // pointers from an earlier Find must not be kept across it.
    auto at = std::find_if(players.begin(), players.end(), [&](const RoomPlayer& p) { return p.actor > actor; });
    RoomPlayer player;
    player.actor = actor;
    player.nickname = std::move(nickname);
    player.isLocal = actor == localActor;
    player.properties.Reset(std::move(properties));
    return *players.insert(at, std::move(player));
}

std::optional<RoomPlayer> RoomState::Remove(std::int32_t actor) {
    auto it = std::find_if(players.begin(), players.end(), [&](const RoomPlayer& p) { return p.actor == actor; });
    if (it == players.end()) return std::nullopt;
    RoomPlayer player = std::move(*it);
    players.erase(it);
    return player;
}

}  // namespace kestrel::rooms
