#pragma once

#include "game/match/RoundManager.h"

namespace kestrel {

// Base of the weapon-ladder rules (offline and online): no rounds, respawns, and a match that
// ends once someone passes the last level.
class GunGameRoundManager : public RoundManager {
public:
    using RoundManager::RoundManager;

    virtual void UpdatePlayerGGLevel(int actorId, int level) = 0;
    // Starts the timed sequence that brings the participant back.
    virtual void DelayedRespawnPlayer(int killedActorId) = 0;
    // Starts the timed sequence that ends the match.
    virtual void DelayedEndGame() = 0;
};

}  // namespace kestrel
