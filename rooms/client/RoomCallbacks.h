#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/client/RoomPlayer.h"
#include "rooms/ops/RoomRefusal.h"
#include "rooms/protocol/Table.h"
#include "rooms/transport/DisconnectCause.h"

namespace kestrel::rooms {

// What a room client reports, only ever from inside RoomClient::Service (or, for a call's own
// local run, inside RaiseCall). Every callback does nothing unless overridden.
class RoomCallbacks {
public:
    virtual ~RoomCallbacks() = default;

    virtual void OnConnected() {}
    virtual void OnConnectedToMaster() {}
    virtual void OnDisconnected(DisconnectCause cause) {}
    virtual void OnJoinedLobby() {}
    virtual void OnLeftLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomListEntry>& rooms) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(RoomRefusal code, const std::string& message) {}
    virtual void OnJoinRoomFailed(RoomRefusal code, const std::string& message) {}
    virtual void OnJoinRandomFailed(RoomRefusal code, const std::string& message) {}
    // The whole snapshot is applied before this runs.
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnMasterClientSwitched(const RoomPlayer& newMaster) {}
    virtual void OnPlayerEnteredRoom(const RoomPlayer& player) {}
    // The player is already gone from the room, and so are its objects.
    virtual void OnPlayerLeftRoom(const RoomPlayer& player) {}
    // changed: each key's value as it now stands locally (null: deleted).
    virtual void OnRoomPropertiesUpdate(const Table& changed) {}
    virtual void OnPlayerPropertiesUpdate(const RoomPlayer& player, const Table& changed) {}
    // No operation of ours asks for these yet; they exist so targets can say what they would do.
    virtual void OnFriendListUpdate() {}
    virtual void OnLobbyStatisticsUpdate() {}
    // A line for the log: the server refused or could not read something of ours.
    virtual void OnErrorInfo(const std::string& text) {}
};

}  // namespace kestrel::rooms
