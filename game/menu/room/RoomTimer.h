#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"
#include "game/multiplayer/listeners/RoomEventListeners.h"

namespace kestrel {

class IMenuRoom;

// The lobby's countdown: room property "tmr" holds the seconds left (30 when absent). Every
// client ticks once a second; only the master writes the count and starts the match.
class RoomTimer : public engine::Behaviour,
                  public IOnPlayerJoinedRoom,
                  public IOnPlayerLeftRoom,
                  public IOnRoomPropertiesUpdate,
                  public IOnPlayerPropertiesUpdate {
public:
    static constexpr const char* kTimerKey = "tmr";
    static constexpr int kDefaultSeconds = 30;
    static constexpr float kTick = 1.f;

    // What the lobby does next.
    enum class LobbyStep { Wait, Launch, Leave };
    static LobbyStep NextStep(bool inRoom, int readyPlayers, int maxPlayers, int secondsLeft, int players);
    static int SecondsLeft(const IMenuRoom& room);

    void StartTimer();
    // On every room or player property change and every player joining or leaving.
    void CheckLobby();
    void OnPlayerJoinedRoom() override { CheckLobby(); }
    void OnPlayerLeftRoom() override { CheckLobby(); }
    void OnRoomPropertiesUpdate() override { CheckLobby(); }
    void OnPlayerPropertiesUpdate() override { CheckLobby(); }

    engine::Ref<engine::Text> timerText;

private:
    void ScheduleTick();
    void Tick();
    void Launch(IMenuRoom& room);
    void Leave();
    bool launched = false;
};

}  // namespace kestrel
