#pragma once

#include "game/catalogue/Map.h"

namespace kestrel {

// What the menus ask of the room service's client. The multiplayer layer installs one; with none
// the game is offline.
class IRoomConnection {
public:
    virtual ~IRoomConnection() = default;
    // `first` for the first connection of the run.
    virtual void Connect(bool first) = 0;
    virtual void JoinLobby() = 0;
    virtual void JoinRandomRoom(Map map) = 0;
    virtual void LeaveRoom() = 0;
};

}  // namespace kestrel
