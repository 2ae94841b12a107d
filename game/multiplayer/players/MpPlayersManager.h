#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "game/match/PlayersManager.h"
#include "game/multiplayer/players/IMpRosterEvents.h"
#include "rooms/client/RoomClient.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The roster of an online match: one record per room member whose body was seen, this client's
// own body spawned through the room, the others' bodies arriving as remote copies that register
// themselves. Records follow the members' player properties.
class MpPlayersManager : public PlayersManager, public IMpRosterEvents {
public:
    static constexpr const char* kBodyTemplate = "player_mp";

    // The online roster factory: the roster, and the room's maker of "player_mp" bodies while the
    // scene lives.
    static void AddTo(engine::GameObject& gameManager);

    void Spawn() override;
    // Our own body only: `actorId` is this client's actor number.
    void SpawnCharacter(int actorId) override;
    void ClearSpawned() override;

    // The record of a room member, made from its nickname, "plrteam" and "plrrnk" on first use;
    // none when the room has no such member.
    std::shared_ptr<PlayerData> CreatePlayerData(int actorId);

    void OnPlayerPropertiesUpdate(int actorNumber, const rooms::Table& changed) override;
    void OnPlayerLeftRoom(int actorNumber) override;

    // Calls `action` with the value of `key` when the change carries it.
    static void CheckPlayerProperty(const rooms::Table& changed, std::string_view key,
                                    const std::function<void(const rooms::Value&)>& action);

    bool IsOnline() const override { return true; }

    // The team balance (classic) or the players' standings (gun game).
    static void RefreshPlayersHud();
};

}  // namespace kestrel
