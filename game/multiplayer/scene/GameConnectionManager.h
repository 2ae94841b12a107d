#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rooms/client/RoomCallbacks.h"
#include "rooms/client/RoomLink.h"

namespace kestrel {

// In every map scene: an online match whose connection is lost, or whose room the local player
// left (the rules leave it at the match's end), goes to the results at once. A match cut short
// keeps what was played: the roster's records and the win counts so far go to the results.
class GameConnectionManager : public engine::Behaviour, public rooms::RoomCallbacks {
public:
    void Awake() override;
    // A room lost while this scene was loading has no event left to tell of it.
    void Start() override;
    void OnDestroy() override;

    void OnDisconnected(rooms::DisconnectCause cause) override;
    void OnLeftRoom() override;
    void OnRoomPropertiesUpdate(const rooms::Table& changed) override;

private:
    void LeaveToResults(const std::string& ending);
    // The match so far into the results holder, when the rules did not hand it over.
    void KeepMatchSoFar() const;

    bool listening = false;
    bool leaving = false;
    // The room's win counts as last heard: gone from the client once the connection is.
    int ctWins = 0;
    int tWins = 0;
    // The client's traffic and the game clock when the match scene began.
    rooms::LinkTraffic trafficAtStart;
    float startTime = 0;
};

}  // namespace kestrel
