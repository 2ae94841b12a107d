#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/catalogue/GameMode.h"
#include "game/catalogue/Team.h"

namespace kestrel {

// Where a body of `team` may spawn, in the modes listed. The roster lists the scene's points in
// map order: bots take the first free one, the player a random free one of its side.
class SpawnPoint : public engine::Behaviour {
public:
    Team team = Team::CT;
    std::vector<GameMode> availableGameModes;

    bool IsAvailableIn(GameMode mode) const;
};

}  // namespace kestrel
