#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/foundation/PlayerData.h"
#include "rooms/client/NetworkObject.h"
#include "rooms/client/RoomCallbacks.h"

namespace kestrel::rooms {
class RoomClient;
}  // namespace kestrel::rooms

namespace kestrel {

class ConnectionManager;
class RoundManager;

// What both online rules objects share with the room: the scene identity that the rules' calls
// are addressed to, the callback target, the master's authority checked at the moment of each
// write or call, and the roster's share of the room's player events.
class MpRulesLink : public rooms::NetworkObject, public rooms::RoomCallbacks {
public:
    MpRulesLink() = default;
    MpRulesLink(const MpRulesLink&) = delete;
    MpRulesLink& operator=(const MpRulesLink&) = delete;

    // Registers as MpConstants::rulesSceneNetId, whose calls "StartGame", "OnGameEnd" and
    // "OnPlayerDeath" reach `rules` while it lives, and as a callback target of the game's room
    // client; without a connection nothing is registered and every master check fails.
    void AttachToRoom(RoundManager& rules);
    void DetachFromRoom();

    // None without a connection.
    rooms::RoomClient* Client() const;
    bool IsMaster() const;
    std::int32_t LocalActor() const;
    // Players in the current room.
    int RoomPlayersCount() const;
    // The local player's record in the roster, or none.
    std::shared_ptr<PlayerData> LocalRecord() const;
    // The roster's records (empty without a roster).
    static const std::vector<std::shared_ptr<PlayerData>>& Records();

    // On the master client only (checked now): the call to every client, this one first.
    bool MasterCallAll(const char* method, bool buffered = false);

    // After `pause`, whoever is master then sends "OnGameEnd" to all, kept for later joiners, unless
    // it has reached `rules` already: a master leaving meanwhile hands the send to the next one.
    // Run it as a sequence of the rules component.
    engine::Coroutine MasterEndsGameAfter(float pause, const RoundManager& rules);

    // The roster's records to the results holder, then out of the room (the results follow).
    void HandRecordsToResults() const;
    void LeaveRoom() const;

    // Passed on to the online roster.
    void OnPlayerPropertiesUpdate(const rooms::RoomPlayer& player, const rooms::Table& changed) override;
    void OnPlayerLeftRoom(const rooms::RoomPlayer& player) override;

private:
    engine::Ref<ConnectionManager> connection;
    bool registered = false;
};

}  // namespace kestrel
