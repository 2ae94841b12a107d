#pragma once

namespace kestrel {

// The first canvas's size in canvas units and its scale (screen pixels per canvas unit), read on
// first use and kept. A kept 0 is read again, and so is everything once the screen changes size.
class ScreenHelper {
public:
    static float GetScreenWidth();
    static float GetScreenHeight();
    static float GetScreenUnitInPx();
    // Drops what was read (a new interface, a new engine).
    static void Forget();

private:
    static void ForgetIfScreenChanged();
    static inline float savedScreenWidth = 0;
    static inline float savedScreenHeight = 0;
    static inline float savedScreenUnitInPx = 0;
    static inline int savedPixelsWidth = 0;
    static inline int savedPixelsHeight = 0;
};

}  // namespace kestrel
