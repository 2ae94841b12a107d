#pragma once

#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/bots/brain/Action.h"

namespace kestrel {

// Crouches at the bomb site and, kDelay seconds later, plants (T) or defuses (CT) if the bot is
// still alive and the bomb still needs it.
class PlantDefuseAction : public Action {
public:
    static constexpr float kDelay = 5;

    void OnEnableAction(StateController& controller) override;
    void Act(StateController&) override {}

    // The plant or defuse itself, as it happens when the delay is over.
    static void Finish(StateController& controller);

private:
    static engine::Coroutine FinishLater(engine::Ref<StateController> brain);
};

}  // namespace kestrel
