#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputEvent.h"

namespace kestrel::engine {

class InputEventSource;
class Window;

// Input of one frame, dispatched in FrameStart (before fixed steps and updates) one event at a
// time: the window's events (from its driver's event source) drive the desktop actions and the
// UI's event system (touch fingers as pointers 0, 1, 2...; the mouse as the mouse pointer while no
// touch screen is in use and the cursor is free). Without a window (headless, tests) only injected
// input arrives.
class InputService final : public EngineService {
public:
    // Names the game's character subscribes to.
    static constexpr std::string_view kActionNames[] = {"Fire",  "Aim",        "Reload", "Inspect", "Grenade",
                                                        "Knife", "NextWeapon", "Jump",   "Run",     "Crouch",
                                                        "Buy",   "LockCursor", "Move",   "Look",    "Interact",
                                                        "PickUp", "Chat",       "Pause"};

    // Both may be none (headless); the window converts mouse units and holds the cursor lock.
    explicit InputService(Window* window = nullptr, InputEventSource* events = nullptr);
    ~InputService() override;

    // The running engine's input, or none.
    static InputService* Find();

    int Priority() const override { return -1000; }
    void FrameStart() override;

    // None for a name that is not an action.
    InputAction* Action(std::string_view name);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }

    // For tests and the autopilot: the same effect as the bound controls.
    void InjectButton(std::string_view action, bool pressed);
    void InjectVector2(std::string_view action, const Vector2& value);

    // Relative mouse mode; while locked the mouse only drives Look (no UI pointer events).
    void SetCursorLocked(bool locked);
    bool CursorLocked() const { return cursorLocked; }
    bool TouchInUse() const { return touchSeen; }

    // One event (FrameStart feeds those of the event source; tests may feed their own).
    void HandleEvent(const InputEvent& event);
    // Ends every press and gesture (focus loss, resize) so nothing stays held.
    void CancelAll();

private:
    void OnKey(int code, bool down, bool repeat, bool shift, bool control);
    void OnMouseButton(int button, bool down, const Vector2& position);
    void UpdateComposite(const InputBinding& b);
    Vector2 ToPixels(float x, float y) const;
    int FingerSlot(long long fingerId, bool create);

    Window* window;
    InputEventSource* events;
    std::vector<std::unique_ptr<InputAction>> actions;
    std::map<std::string, InputAction*, std::less<>> byName;
    std::vector<bool> keys;
    std::map<long long, int> fingers;
    bool cursorLocked = false;
    bool touchSeen = false;
    bool lookMoved = false, wheelMoved = false;
    Vector2 mousePosition{0.f};
};

}  // namespace kestrel::engine
