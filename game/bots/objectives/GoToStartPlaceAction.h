#pragma once

#include "game/bots/brain/Action.h"

namespace kestrel {

// A placeholder the state graph may name: the bot stays where it is.
class GoToStartPlaceAction : public Action {
public:
    void Act(StateController& controller) override;
};

}  // namespace kestrel
