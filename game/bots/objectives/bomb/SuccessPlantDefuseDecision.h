#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// True once the bot's side got the bomb job done: planted for T, defused for CT.
class SuccessPlantDefuseDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
