#pragma once

#include "game/foundation/GameContext.h"
#include "game/menu/room/IMenuRoom.h"

namespace kestrel {

// The room the lobby screens show: installed by the multiplayer layer; none while offline.
class MenuRoomService {
public:
    static void Install(IMenuRoom* room) { Current().room = room; }
    static IMenuRoom* Find() { return Current().room; }

private:
    static MenuRoomService& Current() { return GameContext::Get().Part<MenuRoomService>(); }
    IMenuRoom* room = nullptr;
};

}  // namespace kestrel
