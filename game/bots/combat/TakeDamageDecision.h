#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// True while the brain remembers who last hurt it.
class TakeDamageDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
