/*
 * Counts the lobby down through a shared room property and settles how the lobby ends. A
 * one-second tick lowers the count, written by the master alone, while room and player events run
 * CheckLobby, which redraws the number and acts on NextStep. The tick itself neither launches nor
 * leaves.
 */
#include "game/menu/room/RoomTimer.h"

#include <algorithm>
#include <string>

#include "game/catalogue/MapsManager.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/menu/room/MenuRoomService.h"
#include "game/services/Analytics.h"

namespace kestrel {

RoomTimer::LobbyStep RoomTimer::NextStep(bool inRoom, int readyPlayers, int maxPlayers, int secondsLeft,
                                         int players) {
    if (!inRoom) return LobbyStep::Leave;
    // Tested before the clock, so a room for 10 with 10 ready starts even with 20 seconds left.
    if (readyPlayers == maxPlayers) return LobbyStep::Launch;
    if (secondsLeft > 0) return LobbyStep::Wait;
    return players > 1 ? LobbyStep::Launch : LobbyStep::Leave;
}

int RoomTimer::SecondsLeft(const IMenuRoom& room) { return room.GetRoomInt(kTimerKey).value_or(kDefaultSeconds); }

void RoomTimer::StartTimer() {
    launched = false;
    ScheduleTick();
}

void RoomTimer::ScheduleTick() {
    // The delayed call can outlast this component, so it holds a Ref and tests it first.
    engine::Ref<RoomTimer> self(this);
    Util::Delayed(kTick, [self] {
        if (self) self->Tick();
    });
}

void RoomTimer::Tick() {
    IMenuRoom* room = MenuRoomService::Find();
    if (!room || !room->InRoom()) return;
    int left = SecondsLeft(*room);
    if (left <= 0) return;
    // Other clients keep ticking without writing, so a new master carries on from the stored
    // count.
    if (room->IsMasterClient()) room->SetRoomInt(kTimerKey, left - 1);
    ScheduleTick();
}

void RoomTimer::CheckLobby() {
    IMenuRoom* room = MenuRoomService::Find();
    bool inRoom = room && room->InRoom();
    int left = inRoom ? SecondsLeft(*room) : 0;
    if (inRoom && timerText) timerText->SetText(std::to_string(left) + "...");
    int ready = 0;
    int players = 0;
    if (inRoom) {
        auto all = room->Players();
        players = static_cast<int>(all.size());
        ready = static_cast<int>(std::count_if(all.begin(), all.end(), [](const RoomPlayerInfo& p) { return p.ready; }));
    }
    // Room is dereferenced only on Launch, which NextStep never returns outside a room.
    switch (NextStep(inRoom, ready, inRoom ? room->MaxPlayers() : 0, left, players)) {
        case LobbyStep::Wait: break;
        case LobbyStep::Launch: Launch(*room); break;
        case LobbyStep::Leave: Leave(); break;
    }
}

void RoomTimer::Launch(IMenuRoom& room) {
    // Further events can arrive after the launch has begun; the flag keeps it to one.
    if (!room.IsMasterClient() || launched) return;
    launched = true;
    room.CloseRoom();
    Analytics::LogMainMenuMultiplayerRoomStartGame();
    Map map = MapsManager::GetMapById(room.GetRoomString("map").value_or(""));
    room.LoadSceneForAll(MapsManager::GetSceneIndexOfMap(map));
}

void RoomTimer::Leave() {
    RoomConnection::LeaveRoom();
    MenuStateManager::UpdateState(MenuState::Maps);
}

}  // namespace kestrel
