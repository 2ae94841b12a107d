#include "game/multiplayer/players/RoomBodyLink.h"

#include "engine/core/GameObject.h"
#include "game/combat/network/NetworkBody.h"
#include "game/multiplayer/players/MatchRoom.h"

namespace kestrel {

void RoomBodyLink::Awake() {
    if (const NetworkBody* identity = NetworkBody::Of(*GetGameObject())) {
        netId = identity->netId;
        isOwn = identity->isOwn;
    }
}

void RoomBodyLink::OnDestroy() {
    rooms::RoomClient* client = MatchRoomClient();
    // Gone from the room already when the room destroyed it.
    if (isOwn && client && client->FindObject(netId)) client->Destroy(netId);
}

}  // namespace kestrel
