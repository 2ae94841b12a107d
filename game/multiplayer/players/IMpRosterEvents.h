#pragma once

#include "game/match/PlayersManager.h"
#include "rooms/protocol/Table.h"

namespace kestrel {

// What the online rules pass on to the online roster from the room's callbacks.
class IMpRosterEvents {
public:
    virtual ~IMpRosterEvents() = default;
    virtual void OnPlayerPropertiesUpdate(int actorNumber, const rooms::Table& changed) = 0;
    // Marks the record as left; the room removes the player's bodies by itself.
    virtual void OnPlayerLeftRoom(int actorNumber) = 0;

    // The running match's online roster, or none.
    static IMpRosterEvents* Find() { return dynamic_cast<IMpRosterEvents*>(PlayersManager::Get()); }
};

}  // namespace kestrel
