#pragma once

#include "engine/input/InputService.h"

namespace kestrel {

// The hold-to-act part shared by the plant and defuse buttons: a press starts at 0.01 inside a
// valid zone (-1 outside, and then it never grows), every physics step while held adds 0.007,
// and the action completes at 1.
struct BombHold {
    static constexpr float kStart = 0.01f;
    static constexpr float kStep = 0.007f;
    static constexpr float kRefused = -1;

    float progress = 0;
    bool touched = false;

    void Press(bool inZone) {
        progress = inZone ? kStart : kRefused;
        touched = true;
    }
    void Release() {
        progress = 0;
        touched = false;
    }
    // On a desktop the key bound to "Interact" holds the button as a finger would.
    static constexpr const char* kKeyAction = "Interact";
    void PollKey(bool inZone) {
        engine::InputService* input = engine::InputService::Find();
        engine::InputAction* key = input ? input->Action(kKeyAction) : nullptr;
        if (!key) return;
        if (key->WasPressedThisFrame()) Press(inZone);
        if (key->WasReleasedThisFrame()) Release();
    }
    // True once the hold is complete.
    bool Advance() {
        if (touched && progress >= 0) progress += kStep;
        return progress >= 1;
    }
};

}  // namespace kestrel
