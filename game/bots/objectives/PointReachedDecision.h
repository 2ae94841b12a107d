#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// True once the bot's path to its point is shorter than the agent's stopping distance; counts the point as
// passed.
class PointReachedDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
