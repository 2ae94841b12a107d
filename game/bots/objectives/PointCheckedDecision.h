#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// True when the bot is done looking around its point, which it then lets go so that the next patrol picks
// another: time up, gun game, a CT bot once a bomb is planted (while any T body lives), a T bot at a point
// away from the bomb sites.
class PointCheckedDecision : public Decision {
public:
    bool Decide(StateController& controller) override;
};

}  // namespace kestrel
