#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// Classic mode: true when the bot stands where it can act on the bomb, a T bot in a site while no bomb is
// planted, a CT bot in the planted site.
class PlantDefuseDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
