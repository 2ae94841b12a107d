#pragma once

#include <string>

#include "game/foundation/GameContext.h"
#include "game/foundation/connection/ConnectionState.h"
#include "game/foundation/connection/IRoomConnection.h"

namespace kestrel {

// The client's connection as the menus see it: its state, the players online, and the service
// that acts on requests. Without an installed service the state reads Disconnected and every
// request is one log line, so the screens show their offline rows.
class RoomConnection {
public:
    static RoomConnection& Get() { return GameContext::Get().Part<RoomConnection>(); }

    static ConnectionState State();
    static int PlayersOnline();
    static bool InRoom() { return State() == ConnectionState::InRoom; }

    // The multiplayer layer's client; none goes back to offline.
    static void Install(IRoomConnection* service);
    // Stores the state and announces it to every IOnConnectionStateChange listener.
    static void SetState(ConnectionState state);
    static void SetPlayersOnline(int count);

    static void Connect(bool first);
    static void JoinLobby();
    static void JoinRandomRoom(Map map);
    static void LeaveRoom();

private:
    static IRoomConnection* Service(const std::string& request);

    IRoomConnection* service = nullptr;
    ConnectionState state = ConnectionState::Disconnected;
    int playersOnline = 0;
};

}  // namespace kestrel
