#pragma once

#include "game/bots/brain/Action.h"

namespace kestrel {

// Walks the bot to its patrol point, choosing one when it has none. A point the bot cannot reach
// (no path, a path that stops short, or no headway for kGiveUpSeconds) is swapped for another,
// so a bot never stands forever in front of a wall.
class PatrolAction : public Action {
public:
    static constexpr float kMinSpeed = 4;
    static constexpr float kMaxSpeed = 5;
    static constexpr float kAngularSpeed = 360;
    static constexpr float kGiveUpSeconds = 3;
    // Slower than this counts as no headway.
    static constexpr float kStuckSpeed = 0.2f;

    void OnEnableAction(StateController& controller) override;
    void Act(StateController& controller) override;

private:
    static void WalkToTarget(StateController& controller);
    static void ChooseAnotherPoint(StateController& controller);
};

}  // namespace kestrel
