#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// True once the aim target is gone or dead; it is then forgotten.
class TargetDeadDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
