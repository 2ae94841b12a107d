#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/autopilot/PilotIntent.h"

namespace kestrel::engine {
class EventSystem;
class InputService;
}  // namespace kestrel::engine

namespace kestrel {

// Plays a pilot's intent on the on-screen controls with injected fingers, as a thumb and two
// fingers would: finger 0 holds the movement stick, finger 1 swipes in the look area, finger 2
// holds a fire button or the plant/defuse button and taps reload, knife and jump. A finger is
// lifted as soon as its control goes away (a new interface set, a hidden button) or the body dies.
class TouchPilotInput {
public:
    static constexpr int kMoveFinger = 0;
    static constexpr int kLookFinger = 1;
    static constexpr int kHandFinger = 2;

    // `input` only for the cursor key (the controls answer only while the cursor is free).
    void Apply(engine::InputService& input, engine::EventSystem& fingers, const PilotIntent& intent);
    // Lifts every finger and the cursor key (the body is gone).
    void ReleaseAll(engine::InputService& input, engine::EventSystem& fingers);

    // The largest look value (a swipe in screen pixels, per axis) one frame can carry on the look
    // area now on screen; zero without one.
    static engine::Vector2 LookRoom();
    bool AnyFingerDown() const { return move.down || look.down || hand.down; }

private:
    struct Finger {
        explicit Finger(int id) : id(id) {}
        int id;
        bool down = false;
        engine::Vector2 at{0.f};
        // The control it pressed; the finger is lifted when that goes.
        engine::Ref<engine::GameObject> control;
    };

    static void Press(engine::EventSystem& fingers, Finger& finger, engine::GameObject& control,
                      const engine::Vector2& at);
    static void Lift(engine::EventSystem& fingers, Finger& finger);
    static void LiftIfGone(engine::EventSystem& fingers, Finger& finger);

    void Steer(engine::EventSystem& fingers, const engine::Vector2& value);
    void Swipe(engine::EventSystem& fingers, const engine::Vector2& delta);
    void Hands(engine::EventSystem& fingers, const PilotIntent& intent);
    void TapCursorKey(engine::InputService& input, bool wanted);

    Finger move{kMoveFinger}, look{kLookFinger}, hand{kHandFinger};
    bool tappedLastFrame = false;
    bool cursorKeyDown = false;
};

}  // namespace kestrel
