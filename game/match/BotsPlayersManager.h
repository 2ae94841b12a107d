#pragma once

#include <memory>

#include "game/catalogue/Team.h"
#include "game/match/PlayersManager.h"

namespace kestrel {

class Character;

// The roster of an offline match: the local player (actor 0) and one bot per spawn point of
// the mode, minus the player's own place. Built once per match, spawned every round.
class BotsPlayersManager : public PlayersManager {
public:
    static constexpr const char* kPlayerTemplate = "player_new";
    static constexpr const char* kBotTemplate = "bot_new";

    void Spawn() override;
    void SpawnCharacter(int actorId) override;
    void ClearSpawned() override;

    void CreatePlayersData();
    void SpawnPlayers();

private:
    void CreateTeamPlayersData(Team team);
    void SpawnPlayer(const std::shared_ptr<PlayerData>& playerData);
    void SpawnBot(const std::shared_ptr<PlayerData>& playerData);
    // Where a spawn goes when every point of its side is claimed; none outside gun game.
    SpawnPoint* RespawnPointWhenAllClaimed(Team team) const;
    // Logged once per team and match, so a short map does not flood the log every round.
    void ReportNoSpawnPoint(const PlayerData& record);
    bool reportedMissing[3] = {false, false, false};
};

}  // namespace kestrel
