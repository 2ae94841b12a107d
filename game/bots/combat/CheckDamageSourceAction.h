#pragma once

#include "game/bots/brain/Action.h"

namespace kestrel {

// The reaction to a hit: stop, turn to where the shooter stood, and forget the shooter after
// 1.5 s.
class CheckDamageSourceAction : public Action {
public:
    static constexpr float kTurnDelay = 0.4f;
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kForgetTime = 1.5f;

    void OnEnableAction(StateController& controller) override;
    void Act(StateController& controller) override {}
};

}  // namespace kestrel
