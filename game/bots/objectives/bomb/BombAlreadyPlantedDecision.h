#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// Classic mode: true when there is nothing left to do at the site, for T the bomb is planted, for CT the
// bomb in its zone is defused.
class BombAlreadyPlantedDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
