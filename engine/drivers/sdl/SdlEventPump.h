#pragma once

#include <optional>

#include "engine/input/InputEventSource.h"

union SDL_Event;

namespace kestrel::engine {

class SdlWindow;

// SDL's event queue as the input service's event source: each event goes to the window first
// (size, focus, close), then, turned into an InputEvent, to the input service. Keys keep their
// scancodes (both are USB HID usage ids); mouse events SDL makes up from touches are dropped, the
// fingers themselves arrive.
class SdlEventPump final : public InputEventSource {
public:
    // `window` may be none (no window part to handle).
    explicit SdlEventPump(SdlWindow* window);

    bool PollEvent(InputEvent& event) override;
    void SetTextInput(bool active) override;

    // None for events the input service has no use for.
    static std::optional<InputEvent> Translate(const SDL_Event& event);

private:
    SdlWindow* window;
};

}  // namespace kestrel::engine
