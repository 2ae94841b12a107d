#pragma once

#include <vector>

#include "rooms/client/RoomPlayer.h"
#include "rooms/transport/DisconnectCause.h"

namespace kestrel {

// The room service's lobby and room events as ConnectionManager relays them to the menu
// screens, each a one-operation listener reached by fan-out. The two property events are
// relayed only while no match rules object exists: inside a match the rules hear the service
// themselves.

class IOnJoinedLobby {
public:
    virtual ~IOnJoinedLobby() = default;
    virtual void OnJoinedLobby() = 0;
};

class IOnLeftLobby {
public:
    virtual ~IOnLeftLobby() = default;
    virtual void OnLeftLobby() = 0;
};

class IOnRoomListUpdate {
public:
    virtual ~IOnRoomListUpdate() = default;
    virtual void OnRoomListUpdate(const std::vector<rooms::RoomListEntry>& roomList) = 0;
};

class IOnJoinedRoom {
public:
    virtual ~IOnJoinedRoom() = default;
    virtual void OnJoinedRoom() = 0;
};

class IOnMasterClientSwitched {
public:
    virtual ~IOnMasterClientSwitched() = default;
    virtual void OnMasterClientSwitched() = 0;
};

class IOnPlayerJoinedRoom {
public:
    virtual ~IOnPlayerJoinedRoom() = default;
    virtual void OnPlayerJoinedRoom() = 0;
};

class IOnPlayerLeftRoom {
public:
    virtual ~IOnPlayerLeftRoom() = default;
    virtual void OnPlayerLeftRoom() = 0;
};

class IOnRoomPropertiesUpdate {
public:
    virtual ~IOnRoomPropertiesUpdate() = default;
    virtual void OnRoomPropertiesUpdate() = 0;
};

class IOnPlayerPropertiesUpdate {
public:
    virtual ~IOnPlayerPropertiesUpdate() = default;
    virtual void OnPlayerPropertiesUpdate() = 0;
};

class IOnDisconnected {
public:
    virtual ~IOnDisconnected() = default;
    virtual void OnDisconnected(rooms::DisconnectCause cause) = 0;
};

}  // namespace kestrel
