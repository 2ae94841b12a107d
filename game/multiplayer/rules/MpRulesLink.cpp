/*
 * Ties a rules object to the room in both directions. AttachToRoom registers handlers that turn
 * room calls into StartGame, OnGameEnd and OnPlayerDied, and MasterCallAll sends calls to the same
 * scene identity. The other helpers go through the stored connection, and give null, false or 0
 * before attaching and after DetachFromRoom. Player events from the room are passed on to the
 * roster.
 */
#include "game/multiplayer/rules/MpRulesLink.h"

#include "engine/core/Log.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/PlayersManager.h"
#include "game/match/RoundManager.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/players/IMpRosterEvents.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

void MpRulesLink::AttachToRoom(RoundManager& rules) {
    // The handlers hold this reference and test it, so a call arriving after the rules are gone
    // does nothing.
    engine::Ref<RoundManager> self(&rules);
    Calls().Add("StartGame", {}, [self](const rooms::CallContext&, const rooms::Array&) {
        if (self) self->StartGame();
    });
    Calls().Add("OnGameEnd", {}, [self](const rooms::CallContext&, const rooms::Array&) {
        if (self) self->OnGameEnd();
    });
    using T = rooms::ValueType;
    // The type list and the three reads in the handler must change together.
    Calls().Add("OnPlayerDeath", {T::Int32, T::Int32, T::Bool}, [self](const rooms::CallContext&, const rooms::Array& args) {
        // Through the base, which also tallies the weapon in the killer's hand.
        if (self) self->OnPlayerDied(*args[0].As<std::int32_t>(), *args[1].As<std::int32_t>(), *args[2].As<bool>());
    });
    ConnectionManager* manager = ConnectionManager::get();
    if (!manager) {
        engine::Log("online rules without a room connection");
        return;
    }
    // Kept even if the registration below fails, so Client() and the master checks still work.
    connection = manager;
    rooms::RoomClient& client = manager->Client();
    client.AddCallbackTarget(*this);
    registered = client.RegisterSceneObject(MpConstants::rulesSceneNetId, *this);
    if (!registered) engine::LogWarning("online rules: scene identity already taken; calls will not reach these rules");
}

void MpRulesLink::DetachFromRoom() {
    ConnectionManager* manager = connection.Get();
    // Cleared first: a second detach stops at the next check, and Client() gives null from here
    // on.
    connection = nullptr;
    if (!manager) return;
    rooms::RoomClient& client = manager->Client();
    client.RemoveCallbackTarget(*this);
    // Only our own registration: a newer scene's rules may hold the identity by now.
    if (registered && client.FindObject(MpConstants::rulesSceneNetId) == this)
        client.UnregisterSceneObject(MpConstants::rulesSceneNetId);
    registered = false;
}

rooms::RoomClient* MpRulesLink::Client() const {
    ConnectionManager* manager = connection.Get();
    return manager ? &manager->Client() : nullptr;
}

bool MpRulesLink::IsMaster() const {
    const rooms::RoomClient* client = Client();
    return client && client->IsMasterClient();
}

std::int32_t MpRulesLink::LocalActor() const {
    const rooms::RoomClient* client = Client();
    return client ? client->LocalActor() : 0;
}

int MpRulesLink::RoomPlayersCount() const {
    const rooms::RoomClient* client = Client();
    return client ? static_cast<int>(client->PlayerCount()) : 0;
}

std::shared_ptr<PlayerData> MpRulesLink::LocalRecord() const {
    const rooms::RoomClient* client = Client();
    PlayersManager* roster = PlayersManager::Get();
    return client && roster ? roster->GetPlayerData(client->LocalActor()) : nullptr;
}

const std::vector<std::shared_ptr<PlayerData>>& MpRulesLink::Records() {
    // Static, so the returned reference stays valid when there is no roster.
    static const std::vector<std::shared_ptr<PlayerData>> none;
    PlayersManager* roster = PlayersManager::Get();
    return roster ? roster->GetPlayersData() : none;
}

bool MpRulesLink::MasterCallAll(const char* method, bool buffered) {
    rooms::RoomClient* client = Client();
    if (!client || !client->IsMasterClient()) return false;
    return client->RaiseCall(MpConstants::rulesSceneNetId, method, rooms::CallTarget::All, {}, buffered);
}

engine::Coroutine MpRulesLink::MasterEndsGameAfter(float pause, const RoundManager& rules) {
    // The sequence uses this object and `rules` by reference across its waits, so neither may be
    // destroyed while it runs.
    co_await engine::WaitForSeconds{pause};
    // A client that is not master stays here until OnGameEnd arrives or it becomes master. If the
    // master leaves before sending, the next one wakes and sends.
    co_await engine::WaitUntil{[this, &rules] { return rules.IsGameEnded() || IsMaster(); }};
    // Tested again because the wait also finishes when the game has ended, and then a second call
    // must not go out.
    if (!rules.IsGameEnded()) MasterCallAll("OnGameEnd", true);
}

void MpRulesLink::HandRecordsToResults() const {
    // Without a roster this stores an empty list.
    GameResultsHolder::Get().playersDatas = Records();
}

void MpRulesLink::LeaveRoom() const {
    if (ConnectionManager* manager = connection.Get()) manager->LeaveRoom();
}

void MpRulesLink::OnPlayerPropertiesUpdate(const rooms::RoomPlayer& player, const rooms::Table& changed) {
    // In the gun game this is how a level written by a client gets back to UpdatePlayerGGLevel,
    // through the roster.
    if (IMpRosterEvents* roster = IMpRosterEvents::Find()) roster->OnPlayerPropertiesUpdate(player.actor, changed);
}

void MpRulesLink::OnPlayerLeftRoom(const rooms::RoomPlayer& player) {
    if (IMpRosterEvents* roster = IMpRosterEvents::Find()) roster->OnPlayerLeftRoom(player.actor);
}

}  // namespace kestrel
