#pragma once

#include "game/bots/brain/Action.h"

namespace kestrel {

// Bots never reload (unlimited ammunition); kept so a graph may name it.
class ReloadAction : public Action {
public:
    void Act(StateController& controller) override {}
};

}  // namespace kestrel
