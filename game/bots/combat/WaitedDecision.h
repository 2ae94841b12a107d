#pragma once

#include "game/bots/brain/Decision.h"

namespace kestrel {

// A timer: true once a random part of maxTimeToWait has passed since its state became active.
// The timer lives in the shared object, so the last bot to enter the state restarts it for all.
class WaitedDecision : public Decision {
public:
    float maxTimeToWait = 2;
    float timeToWait = 0;
    float startTime = 0;

    void OnEnableDecision(StateController& controller) override;
    bool Decide(StateController& controller) override;
    bool SetParameter(std::string_view key, float value) override;
};

}  // namespace kestrel
