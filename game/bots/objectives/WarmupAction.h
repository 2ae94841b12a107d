#pragma once

#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/bots/brain/Action.h"

namespace kestrel {

// Holds the bot at its spawn for a moment: warmupSeconds counts down by one each second to 0.
class WarmupAction : public Action {
public:
    void OnEnableAction(StateController& controller) override;
    void Act(StateController&) override {}

private:
    static engine::Coroutine CountDown(engine::Ref<StateController> brain);
};

}  // namespace kestrel
