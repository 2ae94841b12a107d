/*
 * Forwards the menus' requests to the installed service and keeps the connection state and online
 * count in the current GameContext. Requests do not touch the state themselves; it changes through
 * SetState.
 */
#include "game/foundation/connection/RoomConnection.h"

#include "engine/core/Log.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnConnectionStateChange.h"

namespace kestrel {

ConnectionState RoomConnection::State() { return Get().state; }

int RoomConnection::PlayersOnline() { return Get().playersOnline; }

// The pointer is not owned, so the service must stay alive until it is replaced or removed with
// null. Installing a service announces nothing.
void RoomConnection::Install(IRoomConnection* service) {
    Get().service = service;
    if (!service) SetState(ConnectionState::Disconnected);
}

// Stores before announcing, so listeners calling State() see the new value. The lambda holds its
// own copy, so a nested SetState does not alter what the remaining outer listeners receive.
void RoomConnection::SetState(ConnectionState state) {
    Get().state = state;
    Util::Raise<IOnConnectionStateChange>([state](IOnConnectionStateChange& l) { l.OnConnectionStateChange(state); });
}

void RoomConnection::SetPlayersOnline(int count) { Get().playersOnline = count; }

IRoomConnection* RoomConnection::Service(const std::string& request) {
    IRoomConnection* service = Get().service;
    if (!service) engine::Log("no room service: " + request + " skipped");
    return service;
}

void RoomConnection::Connect(bool first) {
    if (auto* s = Service("connect")) s->Connect(first);
}

void RoomConnection::JoinLobby() {
    if (auto* s = Service("join lobby")) s->JoinLobby();
}

void RoomConnection::JoinRandomRoom(Map map) {
    if (auto* s = Service("join room")) s->JoinRandomRoom(map);
}

void RoomConnection::LeaveRoom() {
    if (auto* s = Service("leave room")) s->LeaveRoom();
}

}  // namespace kestrel
