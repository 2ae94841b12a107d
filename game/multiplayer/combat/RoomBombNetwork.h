#pragma once

#include "game/match/bomb/BombNetwork.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

// The local player's plant and defuse as the room's "bmbplntd" and "bmbdfsd".
class RoomBombNetwork : public BombNetwork {
public:
    explicit RoomBombNetwork(rooms::RoomClient& client) : client(client) {}
    void WriteBombPlanted(Plant site) override;
    void WriteBombDefused() override;

private:
    rooms::RoomClient& client;
};

}  // namespace kestrel
