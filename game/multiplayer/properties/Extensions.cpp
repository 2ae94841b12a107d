/*
 * Maps typed game values onto the string-keyed property tables of a room and its players, keeping
 * no state of its own. A setter wraps one value in a one-key Table and hands it to the client
 * through WritePlayer or WriteRoom; a getter looks its key up through IntOr, BoolOr or EnumOr,
 * which supply the default, while GetMap does its own string lookup. Enumerations travel as
 * std::int32_t, so a setter must store the type its getter asks for: a mismatch reads as the
 * default, with no error.
 */
#include "game/multiplayer/properties/Extensions.h"

#include <string>

#include "game/catalogue/MapsManager.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "rooms/protocol/Value.h"

namespace kestrel {

namespace {

using rooms::Table;
using rooms::Value;

// The table names just the key to change, so a write says nothing about the other properties.
Table One(const char* key, Value value) {
    Table change;
    change.Set(key, std::move(value));
    return change;
}

// `player` serves to name the actor; its local table is not touched here. `flags` goes to the
// client as given, and SetKills is the one player setter that passes any.
void WritePlayer(rooms::RoomClient& client, const rooms::RoomPlayer& player, const char* key, Value value,
                 std::int32_t flags = 0) {
    client.SetPlayerProperties(player.actor, One(key, std::move(value)), flags);
}

void WriteRoom(rooms::RoomClient& client, const char* key, Value value, std::int32_t flags = 0) {
    client.SetRoomProperties(One(key, std::move(value)), flags);
}

// Two misses give the fallback: no such key, or a value of another type. A stored number comes
// back as it is, negative ones included; EnumOr adds the range check.
std::int32_t IntOr(const Table& table, const char* key, std::int32_t fallback) {
    const Value* value = table.Find(key);
    const std::int32_t* number = value ? value->As<std::int32_t>() : nullptr;
    return number ? *number : fallback;
}

// The type must match here too: an integer 1 under the key gives the fallback, not true.
bool BoolOr(const Table& table, const char* key, bool fallback) {
    const Value* value = table.Find(key);
    const bool* flag = value ? value->As<bool>() : nullptr;
    return flag ? *flag : fallback;
}

// Another client's value is outside input: a number that names no value reads as the default.
template <class E>
E EnumOr(const Table& table, const char* key, E last, E fallback) {
    // An absent key yields the fallback's own number, which then passes the range check and is
    // cast back unchanged.
    std::int32_t number = IntOr(table, key, static_cast<std::int32_t>(fallback));
    // Holds for enumerations numbered without gaps from 0 to `last`: -1 or last + 1 gives the
    // fallback, and a gap in between would let through a number that names nothing.
    if (number < 0 || number > static_cast<std::int32_t>(last)) return fallback;
    return static_cast<E>(number);
}

}  // namespace

void Extensions::SetTeam(Client& client, const Player& player, Team team) {
    WritePlayer(client, player, MpConstants::playerPropTeam, static_cast<std::int32_t>(team));
}
Team Extensions::GetTeam(const Player& player) {
    // Null is both the highest number accepted and the default, so a team numbered after it would
    // read as Null until this bound moves.
    return EnumOr(player.Properties(), MpConstants::playerPropTeam, Team::Null, Team::Null);
}
void Extensions::SetReady(Client& client, const Player& player, bool ready) {
    WritePlayer(client, player, MpConstants::playerPropReady, ready);
}
bool Extensions::IsReady(const Player& player) { return BoolOr(player.Properties(), MpConstants::playerPropReady, false); }
void Extensions::SetDead(Client& client, const Player& player, bool dead) {
    WritePlayer(client, player, MpConstants::playerPropDead, dead);
}
bool Extensions::IsDead(const Player& player) { return BoolOr(player.Properties(), MpConstants::playerPropDead, false); }
void Extensions::SetKills(Client& client, const Player& player, std::int32_t kills) {
    WritePlayer(client, player, MpConstants::playerPropKills, kills, MpConstants::webForwardFlag);
}
std::int32_t Extensions::GetKills(const Player& player) { return IntOr(player.Properties(), MpConstants::playerPropKills, 0); }
void Extensions::SetDeaths(Client& client, const Player& player, std::int32_t deaths) {
    WritePlayer(client, player, MpConstants::playerPropDeaths, deaths);
}
std::int32_t Extensions::GetDeaths(const Player& player) {
    return IntOr(player.Properties(), MpConstants::playerPropDeaths, 0);
}
void Extensions::SetRankNumber(Client& client, const Player& player, std::int32_t rankNumber) {
    WritePlayer(client, player, MpConstants::playerPropRankNumber, rankNumber);
}
std::int32_t Extensions::GetRankNumber(const Player& player) {
    return IntOr(player.Properties(), MpConstants::playerPropRankNumber, MpConstants::defaultRankNumber);
}
void Extensions::SetGGLevel(Client& client, const Player& player, std::int32_t level) {
    WritePlayer(client, player, MpConstants::playerPropGGLevel, level);
}
std::int32_t Extensions::GetGGLevel(const Player& player) {
    return IntOr(player.Properties(), MpConstants::playerPropGGLevel, MpConstants::defaultGGLevel);
}

// Two separate writes rather than one table, so the ready flag can be seen cleared while the old
// team still stands. Kills, deaths and rank are left alone.
void Extensions::ResetRoomProperties(Client& client, const Player& player) {
    SetReady(client, player, false);
    SetTeam(client, player, Team::Null);
}

// Team, ready flag and rank number survive this reset. As the four values go out one by one, a
// reader must not take kills at 0 to mean that the rest is reset already.
void Extensions::ResetGameProperties(Client& client, const Player& player) {
    SetKills(client, player, 0);
    SetDeaths(client, player, 0);
    SetDead(client, player, false);
    SetGGLevel(client, player, MpConstants::defaultGGLevel);
}

Map Extensions::GetMap(const rooms::Table& roomProperties) {
    const Value* value = roomProperties.Find(MpConstants::roomPropMap);
    const std::string* id = value ? value->As<std::string>() : nullptr;
    // Menu stands for an absent key or a value that is no string; a string goes to MapsManager,
    // which settles ids it does not know.
    return id ? MapsManager::GetMapById(*id) : Map::Menu;
}

GameMode Extensions::GetGameMode(const rooms::Table& roomProperties) {
    // GunGame is the upper bound: a mode numbered above it reads as Classic until the bound is
    // raised.
    return EnumOr(roomProperties, MpConstants::roomPropGameMode, GameMode::GunGame, GameMode::Classic);
}

void Extensions::SetTeamWinsCount(Client& client, Team team, std::int32_t count) {
    // CT has its own key and any other team lands on T's, so callers pass CT or T; Null would
    // overwrite T's count. GetTeamWinsCount picks the key the same way, and the two must stay in
    // step.
    WriteRoom(client, team == Team::CT ? MpConstants::roomPropCTWinsCount : MpConstants::roomPropTWinsCount, count);
}
std::int32_t Extensions::GetTeamWinsCount(const Client& client, Team team) {
    return IntOr(client.RoomProperties(),
                 team == Team::CT ? MpConstants::roomPropCTWinsCount : MpConstants::roomPropTWinsCount, 0);
}
void Extensions::SetRemainingTime(Client& client, std::int32_t time) {
    WriteRoom(client, MpConstants::roomPropRemainingTime, time, MpConstants::webForwardFlag);
}
std::int32_t Extensions::GetRemainingTime(const Client& client) {
    return IntOr(client.RoomProperties(), MpConstants::roomPropRemainingTime, MpConstants::defaultRemainingTime);
}
void Extensions::SetLobbyTimer(Client& client, std::int32_t time) {
    WriteRoom(client, MpConstants::roomPropTimer, time, MpConstants::webForwardFlag);
}
std::int32_t Extensions::GetLobbyTimer(const Client& client) {
    return IntOr(client.RoomProperties(), MpConstants::roomPropTimer, MpConstants::defaultLobbyTimer);
}
void Extensions::SetRoundEnded(Client& client, bool ended) { WriteRoom(client, MpConstants::roomPropRoundEnded, ended); }
bool Extensions::IsRoundEnded(const Client& client) {
    return BoolOr(client.RoomProperties(), MpConstants::roomPropRoundEnded, false);
}
void Extensions::SetBombPlanted(Client& client, Plant planted) {
    // Stored as a number, not a flag, because the value also tells the site; Plant::None means no
    // bomb is planted.
    WriteRoom(client, MpConstants::roomPropBombPlanted, static_cast<std::int32_t>(planted));
}
Plant Extensions::GetBombPlant(const Client& client) {
    return EnumOr(client.RoomProperties(), MpConstants::roomPropBombPlanted, Plant::None, Plant::None);
}
void Extensions::SetBombDefused(Client& client, bool defused) {
    WriteRoom(client, MpConstants::roomPropBombDefused, defused);
}
bool Extensions::IsBombDefused(const Client& client) {
    return BoolOr(client.RoomProperties(), MpConstants::roomPropBombDefused, false);
}

int Extensions::GetTeamCount(const Client& client, Team team) { return static_cast<int>(GetTeam(client, team).size()); }

// The result borrows pointers to the client's own players, so it is for use at once, not for
// keeping while players come and go. Asking for Team::Null also finds players who have no team
// property yet.
std::vector<const rooms::RoomPlayer*> Extensions::GetTeam(const Client& client, Team team) {
    std::vector<const Player*> players;
    for (const Player& player : client.Players())
        if (GetTeam(player) == team) players.push_back(&player);
    return players;
}

}  // namespace kestrel
