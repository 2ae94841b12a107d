#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// Nothing ends a burst: always false (bots have unlimited ammunition).
class EndBurstDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
