#pragma once

#include <string_view>

#include "game/autopilot/PilotIntent.h"

namespace kestrel::engine {
class InputService;
}

namespace kestrel {

// Feeds a pilot's intent into the input service as the bound controls would: held buttons change
// only on an edge, taps are released the frame after their press.
class PilotInput {
public:
    void Apply(engine::InputService& input, const PilotIntent& intent);
    // Lets go of everything (the body is gone).
    void ReleaseAll(engine::InputService& input);

private:
    struct Button {
        std::string_view action;
        bool down = false;
    };
    static void Hold(engine::InputService& input, Button& button, bool down);
    static void Tap(engine::InputService& input, Button& button, bool wanted);

    Button fire{"Fire"}, interact{"Interact"}, reload{"Reload"}, melee{"Knife"}, jump{"Jump"}, lockCursor{"LockCursor"};
    bool moving = false;
};

}  // namespace kestrel
