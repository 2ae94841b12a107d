/*
 * Turns raw presses and values into the started, performed and canceled callbacks of one action.
 * SetButton and SetVector2 hand over to each other when the input does not fit the action's type,
 * and both ignore a repeated state. The state changes before Raise, so callbacks read the new
 * value.
 */
#include "engine/input/InputAction.h"

namespace kestrel::engine {

void InputAction::Raise(InputActionPhase p, const std::vector<Callback>& list) {
    phase = p;
    CallbackContext context{*this, p};
    // A callback may add callbacks; call the ones present now.
    for (size_t i = 0, n = list.size(); i < n; ++i)
        if (list[i]) list[i](context);
}

void InputAction::SetEnabled(bool e) {
    // Cancel comes first: the setters ignore a disabled action, which would then stay pressed.
    if (!e) Cancel();
    enabled = e;
}

void InputAction::RemoveAllCallbacks() {
    started.clear();
    performed.clear();
    canceled.clear();
}

void InputAction::SetButton(bool down) {
    if (!enabled) return;
    if (type == InputActionType::Vector2) {
        SetVector2(down ? engine::Vector2(0, 1) : engine::Vector2(0.f));
        return;
    }
    if (down == pressed) return;
    pressed = down;
    if (down) {
        pressedThisFrame = true;
        Raise(InputActionPhase::Started, started);
        Raise(InputActionPhase::Performed, performed);
    } else {
        releasedThisFrame = true;
        Raise(InputActionPhase::Canceled, canceled);
        // Canceled lasts only while its callbacks run.
        phase = InputActionPhase::Waiting;
    }
}

void InputAction::SetVector2(const engine::Vector2& v) {
    if (!enabled) return;
    if (type == InputActionType::Button) {
        SetButton(v != engine::Vector2(0.f));
        return;
    }
    if (v == value) return;
    bool wasZero = value == engine::Vector2(0.f);
    value = v;
    if (v == engine::Vector2(0.f)) {
        Raise(InputActionPhase::Canceled, canceled);
        phase = InputActionPhase::Waiting;
        return;
    }
    if (wasZero) Raise(InputActionPhase::Started, started);
    Raise(InputActionPhase::Performed, performed);
}

// Skips the equality test of SetVector2: two motions of (3, 0) perform twice.
void InputAction::PushDelta(const engine::Vector2& v) {
    if (!enabled || v == engine::Vector2(0.f)) return;
    bool wasZero = value == engine::Vector2(0.f);
    value = v;
    if (wasZero) Raise(InputActionPhase::Started, started);
    Raise(InputActionPhase::Performed, performed);
}

void InputAction::Cancel() {
    if (type == InputActionType::Button)
        SetButton(false);
    else
        SetVector2(engine::Vector2(0.f));
}

// Only the edge flags are cleared; a held button stays pressed.
void InputAction::BeginFrame() {
    pressedThisFrame = false;
    releasedThisFrame = false;
}

}  // namespace kestrel::engine
