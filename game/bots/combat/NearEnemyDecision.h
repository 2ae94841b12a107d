#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// Close range: the first enemy of the roster within 3 m becomes the aim target, and with nobody that close the target is dropped.
class NearEnemyDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
