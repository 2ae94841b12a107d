#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace kestrel::engine {
class Transform;
}

namespace kestrel {

class StateController;

// A bot's turn to face a point: a look-at tween on the bot's transform that keeps the body
// upright (no pitch or roll at any step). A bot whose brain is gone finishes the turn at once.
class UprightTurn {
public:
    static engine::Tween Start(StateController& controller, engine::Transform* bot,
                               const engine::Vector3& point, float duration);
};

}  // namespace kestrel
