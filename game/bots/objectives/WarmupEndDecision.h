#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// True once the warm-up countdown is over; gun game has none.
class WarmupEndDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
