#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {

enum class InputActionType { Button, Vector2 };
enum class InputActionPhase { Waiting, Started, Performed, Canceled };

// A named action of the desktop controls ("Fire", "Move"). A button starts and performs when
// pressed and is cancelled when released. A Vector2 action starts when its value leaves zero,
// performs on every change, and is cancelled when it returns to zero. Callbacks run at once,
// inside the event that caused them.
class InputAction {
public:
    struct CallbackContext {
        const InputAction& action;
        InputActionPhase phase;
        bool ReadButton() const { return action.IsPressed(); }
        engine::Vector2 ReadVector2() const { return action.ReadVector2(); }
    };
    using Callback = std::function<void(const CallbackContext&)>;

    InputAction(std::string name, InputActionType type) : name(std::move(name)), type(type) {}

    const std::string& Name() const { return name; }
    InputActionType Type() const { return type; }
    InputActionPhase Phase() const { return phase; }
    bool Enabled() const { return enabled; }
    // Disabling cancels a running action.
    void SetEnabled(bool e);

    bool IsPressed() const { return pressed; }
    engine::Vector2 ReadVector2() const { return value; }
    // Since the frame began (the service resets these at frame start).
    bool WasPressedThisFrame() const { return pressedThisFrame; }
    bool WasReleasedThisFrame() const { return releasedThisFrame; }

    void OnStarted(Callback f) { started.push_back(std::move(f)); }
    void OnPerformed(Callback f) { performed.push_back(std::move(f)); }
    void OnCanceled(Callback f) { canceled.push_back(std::move(f)); }
    void RemoveAllCallbacks();

    // Feeding (bindings, injection).
    void SetButton(bool down);
    void SetVector2(const engine::Vector2& v);
    // A relative value (mouse motion, wheel): performs on every event even when equal to the last;
    // the service returns it to zero at the next frame that has no such event.
    void PushDelta(const engine::Vector2& v);
    // Returns to rest, raising cancelled if it was running (focus loss).
    void Cancel();
    void BeginFrame();

private:
    void Raise(InputActionPhase p, const std::vector<Callback>& list);

    std::string name;
    InputActionType type;
    InputActionPhase phase = InputActionPhase::Waiting;
    bool enabled = true;
    bool pressed = false;
    bool pressedThisFrame = false, releasedThisFrame = false;
    engine::Vector2 value{0.f};
    std::vector<Callback> started, performed, canceled;
};

}  // namespace kestrel::engine
