#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// True once the brain has forgotten who hurt it.
class NoDamageSourceFoundDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
