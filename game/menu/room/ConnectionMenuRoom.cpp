/*
 * Answers the lobby's questions about the room, and carries out its changes, by passing them to
 * the client of ConnectionManager. The manager is looked up anew on each call and not stored, so a
 * call after it is gone gives a neutral answer or does nothing. Writes for the local player share
 * one helper, which also checks that such a player exists.
 */
#include "game/menu/room/ConnectionMenuRoom.h"

#include "game/menu/room/MenuRoomService.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "rooms/protocol/Value.h"

namespace kestrel {

void ConnectionMenuRoom::Awake() { MenuRoomService::Install(this); }

void ConnectionMenuRoom::OnDestroy() {
    // Clears the installed room only if it is still this one; otherwise destroying an old instance
    // would remove a newer one that has already taken its place.
    if (MenuRoomService::Find() == this) MenuRoomService::Install(nullptr);
}

ConnectionManager* ConnectionMenuRoom::Manager() const { return ConnectionManager::get(); }

bool ConnectionMenuRoom::InRoom() const {
    ConnectionManager* m = Manager();
    return m && m->Client().InRoom();
}

bool ConnectionMenuRoom::IsMasterClient() const {
    ConnectionManager* m = Manager();
    return m && m->Client().IsMasterClient();
}

int ConnectionMenuRoom::MaxPlayers() const {
    ConnectionManager* m = Manager();
    // Zero stands for no manager, so callers must not take the result as a real room size.
    return m ? m->Client().MaxPlayers() : 0;
}

std::vector<RoomPlayerInfo> ConnectionMenuRoom::Players() const {
    std::vector<RoomPlayerInfo> players;
    ConnectionManager* m = Manager();
    // Outside a room the list is empty. Inside, each entry is a copy, with team and ready state
    // read from the player's properties at this moment, so it does not follow later changes.
    if (!m || !m->Client().InRoom()) return players;
    for (const rooms::RoomPlayer& p : m->Client().Players())
        players.push_back({p.actor, p.nickname, Extensions::GetTeam(p), Extensions::IsReady(p)});
    return players;
}

int ConnectionMenuRoom::LocalActorNumber() const {
    ConnectionManager* m = Manager();
    return m ? m->Client().LocalActor() : 0;
}

std::optional<int> ConnectionMenuRoom::GetRoomInt(const std::string& key) const {
    ConnectionManager* m = Manager();
    // The result is none in three cases: no manager, no such key, or a value of another type. A
    // number stored as a string is therefore not converted. The value is copied into the result,
    // so the caller holds no pointer into the room's table.
    const rooms::Value* value = m ? m->Client().RoomProperties().Find(key) : nullptr;
    const std::int32_t* number = value ? value->As<std::int32_t>() : nullptr;
    return number ? std::optional<int>(*number) : std::nullopt;
}

std::optional<std::string> ConnectionMenuRoom::GetRoomString(const std::string& key) const {
    ConnectionManager* m = Manager();
    const rooms::Value* value = m ? m->Client().RoomProperties().Find(key) : nullptr;
    const std::string* text = value ? value->As<std::string>() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

void ConnectionMenuRoom::SetRoomInt(const std::string& key, int value) {
    ConnectionManager* m = Manager();
    if (!m) return;
    // The timer key has its own path through Extensions and must be caught before the general
    // write below.
    if (key == MpConstants::roomPropTimer) return Extensions::SetLobbyTimer(m->Client(), value);
    // The table holds just the one changed key, not a copy of the room's properties.
    rooms::Table change;
    change.Set(key, rooms::Value(static_cast<std::int32_t>(value)));
    m->Client().SetRoomProperties(change);
}

namespace {

// The local player with the client that writes for it; none outside a room.
template <class Write>
void WriteLocal(ConnectionManager* m, Write&& write) {
    // Both checks are needed: the manager may be gone, and a client outside a room has no local
    // player. In either case the write is dropped silently, so a setter called too early leaves no
    // trace and has to be called again after joining.
    if (!m) return;
    if (const rooms::RoomPlayer* local = m->Client().LocalPlayer()) write(m->Client(), *local);
}

}  // namespace

void ConnectionMenuRoom::SetLocalTeam(Team team) {
    WriteLocal(Manager(), [team](auto& c, auto& p) { Extensions::SetTeam(c, p, team); });
}

void ConnectionMenuRoom::SetLocalRank(int rankLevel) {
    WriteLocal(Manager(), [rankLevel](auto& c, auto& p) { Extensions::SetRankNumber(c, p, rankLevel); });
}

void ConnectionMenuRoom::SetLocalReady(bool ready) {
    WriteLocal(Manager(), [ready](auto& c, auto& p) { Extensions::SetReady(c, p, ready); });
}

void ConnectionMenuRoom::ResetLocalMatchProperties() {
    WriteLocal(Manager(), [](auto& c, auto& p) { Extensions::ResetGameProperties(c, p); });
}

void ConnectionMenuRoom::SetAutomaticallySyncScene(bool sync) {
    if (ConnectionManager* m = Manager()) m->Client().SetSceneFollow(sync);
}

void ConnectionMenuRoom::CloseRoom() {
    // The two flags are set together, so the current visibility is read and passed back to change
    // only whether the room is open.
    if (ConnectionManager* m = Manager()) m->Client().SetRoomFlags(false, m->Client().RoomVisible());
}

void ConnectionMenuRoom::LoadSceneForAll(int buildIndex) {
    if (ConnectionManager* m = Manager()) m->Client().LoadScene(buildIndex);
}

}  // namespace kestrel
