#pragma once

#include <cstdint>
#include <vector>

#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Plant.h"
#include "game/catalogue/Team.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

// One typed setter and getter per property key. Setters send a change of one key through the
// client (the writer reads it back at once); getters read the local copy and give the key's
// default when it is absent or holds something else (an out-of-range enumeration included).
class Extensions {
public:
    using Client = rooms::RoomClient;
    using Player = rooms::RoomPlayer;

    // Player properties.
    static void SetTeam(Client& client, const Player& player, Team team);
    static Team GetTeam(const Player& player);
    static void SetReady(Client& client, const Player& player, bool ready);
    static bool IsReady(const Player& player);
    static void SetDead(Client& client, const Player& player, bool dead);
    static bool IsDead(const Player& player);
    static void SetKills(Client& client, const Player& player, std::int32_t kills);
    static std::int32_t GetKills(const Player& player);
    static void SetDeaths(Client& client, const Player& player, std::int32_t deaths);
    static std::int32_t GetDeaths(const Player& player);
    static void SetRankNumber(Client& client, const Player& player, std::int32_t rankNumber);
    static std::int32_t GetRankNumber(const Player& player);
    static void SetGGLevel(Client& client, const Player& player, std::int32_t level);
    static std::int32_t GetGGLevel(const Player& player);
    // Ready false, then team NULL.
    static void ResetRoomProperties(Client& client, const Player& player);
    // Kills 0, deaths 0, dead false, level 1: four changes in this order.
    static void ResetGameProperties(Client& client, const Player& player);

    // A room as listed or joined, by its properties: "map" (Menu when absent or unknown), "gm".
    static Map GetMap(const rooms::Table& roomProperties);
    static GameMode GetGameMode(const rooms::Table& roomProperties);

    // The current room.
    static void SetTeamWinsCount(Client& client, Team team, std::int32_t count);
    static std::int32_t GetTeamWinsCount(const Client& client, Team team);
    static void SetRemainingTime(Client& client, std::int32_t time);
    static std::int32_t GetRemainingTime(const Client& client);
    static void SetLobbyTimer(Client& client, std::int32_t time);
    static std::int32_t GetLobbyTimer(const Client& client);
    static void SetRoundEnded(Client& client, bool ended);
    static bool IsRoundEnded(const Client& client);
    static void SetBombPlanted(Client& client, Plant planted);
    static Plant GetBombPlant(const Client& client);
    static void SetBombDefused(Client& client, bool defused);
    static bool IsBombDefused(const Client& client);
    static int GetTeamCount(const Client& client, Team team);
    static std::vector<const Player*> GetTeam(const Client& client, Team team);
};

}  // namespace kestrel
