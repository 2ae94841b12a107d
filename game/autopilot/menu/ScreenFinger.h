#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace kestrel::engine {
class EventSystem;
class GameObject;
}  // namespace kestrel::engine

namespace kestrel {

// One finger on the menus, as a person's: it taps what is on screen (a press on one frame, the
// lift on the next) and drags lists. It sees only what a person sees: an object counts as shown
// when it is active, mostly opaque, and a finger at its middle would land on it rather than on
// whatever covers it (a fading panel, the loading overlay).
class ScreenFinger {
public:
    static constexpr int kPointerId = 7;
    // Below this the object is too faint to read.
    static constexpr float kVisibleAlpha = 0.6f;

    explicit ScreenFinger(engine::EventSystem& events) : events(&events) {}

    // The first active object of that name that a tap at its middle would reach, or none.
    engine::GameObject* FindTappable(std::string_view name) const;
    // The same for the first whose name starts with `prefix` ("PaintSpray_").
    engine::GameObject* FindTappableStartingWith(std::string_view prefix) const;
    // The first active object of that name, shown or not (a list item scrolled out of view).
    static engine::GameObject* FindActive(std::string_view name);
    bool IsTappable(const engine::GameObject& go) const;
    static engine::Rect ScreenRect(const engine::GameObject& go);

    // Puts the finger down on `go`'s middle; the next Step lifts it.
    void Tap(engine::GameObject& go);
    // Drags from `from` by `delta` screen pixels over `frames` frames, then lifts.
    void Drag(const engine::Vector2& from, const engine::Vector2& delta, int frames);
    // Moves a running gesture on by one frame.
    void Step();
    bool Busy() const { return down; }
    // Lifts the finger wherever it is (the scene is going).
    void Cancel();

private:
    engine::EventSystem* events;
    bool down = false;
    engine::Vector2 at{0.f};
    engine::Vector2 perFrame{0.f};
    int framesLeft = 0;
};

}  // namespace kestrel
