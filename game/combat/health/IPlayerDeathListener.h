#pragma once

#include "game/foundation/views/RegisteredView.h"

namespace kestrel {

// Hears of every death of a participant, as the body's health announces it: the match's rules.
// Ids are PlayerData::actorId values; -1 as the killer is the bomb or a fall.
class IPlayerDeathListener : public RegisteredView<IPlayerDeathListener> {
public:
    virtual ~IPlayerDeathListener() = default;
    virtual void OnPlayerDied(int killerActorId, int killedActorId, bool headshot) = 0;
};

// Hears that the local player died, after the spectator's start (SpectatorStart) is written and
// before the body goes: the interface, which switches to the spectator view.
class ILocalPlayerDeathListener : public RegisteredView<ILocalPlayerDeathListener> {
public:
    virtual ~ILocalPlayerDeathListener() = default;
    virtual void OnLocalPlayerDied() = 0;
};

}  // namespace kestrel
