#pragma once

#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/bots/brain/Action.h"

namespace kestrel {

// Stops at the patrol point and looks around it: turns to its child spots at random for 3 to 9
// seconds (timeToCheckPoint, counted down each second).
class CheckPointAction : public Action {
public:
    static constexpr int kMinCheckSeconds = 3;
    static constexpr int kMaxCheckSeconds = 10;  // exclusive

    void OnEnableAction(StateController& controller) override;
    void Act(StateController&) override {}

    // Turns the bot toward one random spot of its point; false (and nothing done) without a
    // point, without spots or once the time is up.
    static bool Check(StateController& controller);

private:
    static engine::Coroutine CountDown(engine::Ref<StateController> brain);
    static engine::Coroutine LookAround(engine::Ref<StateController> brain);
};

}  // namespace kestrel
