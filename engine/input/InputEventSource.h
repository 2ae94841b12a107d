#pragma once

#include "engine/input/InputEvent.h"

namespace kestrel::engine {

// Where the input service reads a frame's events: a window's event pump (the SDL driver) hands
// them over one by one, after the window has taken its own part (size, focus, close).
class InputEventSource {
public:
    virtual ~InputEventSource() = default;
    // The next pending event; false when none is left for this frame.
    virtual bool PollEvent(InputEvent& event) = 0;
    // Composed text entry (an input field has the focus) on or off.
    virtual void SetTextInput(bool active) = 0;
};

}  // namespace kestrel::engine
