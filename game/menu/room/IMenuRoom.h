#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/Team.h"

namespace kestrel {

// One player of the room as the lobby screens read it.
struct RoomPlayerInfo {
    int actorNumber = 0;
    std::string nickname;
    Team team = Team::Null;
    bool ready = false;
};

// What the room lobby reads and writes of the room the client is in. The multiplayer layer
// installs one (MenuRoomService) and calls the screens back on the room's events.
class IMenuRoom {
public:
    virtual ~IMenuRoom() = default;

    virtual bool InRoom() const = 0;
    virtual bool IsMasterClient() const = 0;
    virtual int MaxPlayers() const = 0;
    virtual std::vector<RoomPlayerInfo> Players() const = 0;
    // The local player's actor number in the room.
    virtual int LocalActorNumber() const = 0;

    // Room properties ("tmr", "map", "name"); none when absent.
    virtual std::optional<int> GetRoomInt(const std::string& key) const = 0;
    virtual std::optional<std::string> GetRoomString(const std::string& key) const = 0;
    virtual void SetRoomInt(const std::string& key, int value) = 0;

    // The local player's properties.
    virtual void SetLocalTeam(Team team) = 0;
    virtual void SetLocalRank(int rankLevel) = 0;
    virtual void SetLocalReady(bool ready) = 0;
    // Kills, deaths and the other counters of a match back to their start values.
    virtual void ResetLocalMatchProperties() = 0;

    // Every client follows the master's scene loads.
    virtual void SetAutomaticallySyncScene(bool sync) = 0;
    // No new players may join.
    virtual void CloseRoom() = 0;
    // The master loads the scene of `buildIndex` on every client.
    virtual void LoadSceneForAll(int buildIndex) = 0;
};

}  // namespace kestrel
