#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/Team.h"
#include "game/catalogue/WeaponInfo.h"

namespace kestrel {

// One participant of a match. Shared by reference between the roster, the character and
// GameResultsHolder; it outlives the bodies spawned for it.
struct PlayerData {
    PlayerData(std::string nickname, Team team, int actorId)
        : actorId(actorId), nickname(std::move(nickname)), team(team) {}

    // Offline: 0 the local player, then bots in creation order; online: the room's actor number;
    // -1 the bomb as a killer.
    int actorId;
    std::string nickname;
    Team team;
    int rankNumber = 1;
    int coins = 1000;  // match money
    int kills = 0;
    int headshots = 0;
    int deaths = 0;
    int ggLevel = 1;
    bool dead = false;
    bool isLeftRoom = false;
    int grenadesCount = 0;
    float armorValue = 0;
    float fullArmorValue = 0;
    bool canPlantBomb = false;
    bool canDefuseBomb = false;
    std::vector<std::shared_ptr<WeaponInfo>> weapons;
    int shots = 0;
    int plants = 0;
    int defuses = 0;

    int CalculateScore() const { return kills * 20 + headshots * 10; }
};

}  // namespace kestrel
