/*
 * Tracks the room's scene against the loaded one: SetRoomScene names the target, BeginLoad starts
 * the hold, and Started ends it.
 */
#include "rooms/client/SceneSync.h"

#include <utility>

namespace kestrel::rooms {

void SceneSync::SetRoomScene(std::int32_t index, std::int32_t seq) {
    roomIndex = index;
    roomSeq = seq;
    requested = kNone;
}

bool SceneSync::NeedsLoad() const {
    return follow && !holding && roomIndex != kNone && roomIndex != loadedIndex;
}

std::int32_t SceneSync::BeginLoad() {
    holding = true;
    // Remembered separately because the room may move on during the load. If it goes from 4 to 5,
    // Started records 4 as loaded and NeedsLoad is true again for 5.
    loadingIndex = roomIndex;
    return roomIndex;
}

void SceneSync::Started() {
    if (!holding) return;
    holding = false;
    loadedIndex = loadingIndex;
    loadingIndex = kNone;
}

bool SceneSync::IsCurrentOrLoading(std::int32_t index) const {
    return index == roomIndex || (holding && index == loadingIndex) || index == requested;
}

Message SceneSync::TakeHeld() {
    Message message = std::move(held.front());
    held.pop_front();
    return message;
}

void SceneSync::LeaveRoom() {
    // The game leaves the room's scene itself; the next room's scene is loaded whatever it is.
    holding = false;
    loadedIndex = kNone;
    follow = false;
    roomIndex = kNone;
    roomSeq = 0;
    loadingIndex = kNone;
    requested = kNone;
    held.clear();
}

}  // namespace kestrel::rooms
