#pragma once

#include <cstdint>
#include <string>

namespace kestrel::engine {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    Text,
    MouseMotion,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    FingerDown,
    FingerMotion,
    FingerUp,
    // The window lost the keyboard focus, or its drawable changed size: nothing may stay held.
    FocusLost,
    SizeChanged,
};

// One event from the window's device, as a driver reports it (SDL on desktops), or as a test or a
// pilot makes it. Fields that an event type does not use stay at their defaults.
struct InputEvent {
    static constexpr int kLeftButton = 1, kMiddleButton = 2, kRightButton = 3;

    InputEventType type = InputEventType::KeyDown;
    // Keys: the key (Key.h), whether it is the keyboard's auto-repeat, and the held modifiers.
    int key = 0;
    bool repeat = false, shift = false, control = false;
    // Text: composed UTF-8.
    std::string text{};
    // Mouse: position in window units from the top-left, relative motion (y down), the button
    // (kLeftButton ...); the wheel's steps are in dx, dy.
    float x = 0, y = 0;
    float dx = 0, dy = 0;
    int button = 0;
    // Fingers: the device's id of the finger, and x, y as fractions of the window (top-left 0, 0).
    long long finger = 0;
};

}  // namespace kestrel::engine
