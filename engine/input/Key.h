#pragma once

namespace kestrel::engine {

// Keyboard keys by their USB HID usage id, the numbering keyboards report and SDL's scancodes
// follow, so a driver passes a key through unchanged. Only the keys the engine names are here;
// any other id in 0..kCount-1 is a key too.
struct Key {
    static constexpr int kCount = 512;

    static constexpr int A = 4, B = 5, C = 6, D = 7, E = 8, F = 9, G = 10, H = 11, I = 12, J = 13, K = 14,
                         L = 15, M = 16, N = 17, O = 18, P = 19, Q = 20, R = 21, S = 22, T = 23, U = 24,
                         V = 25, W = 26, X = 27, Y = 28, Z = 29;
    static constexpr int Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44;
    static constexpr int Home = 74, PageUp = 75, Delete = 76, End = 77, PageDown = 78;
    static constexpr int Right = 79, Left = 80, Down = 81, Up = 82;
    static constexpr int KeypadEnter = 88;
    static constexpr int LeftControl = 224, LeftShift = 225, LeftAlt = 226, RightControl = 228,
                         RightShift = 229, RightAlt = 230;
};

}  // namespace kestrel::engine
