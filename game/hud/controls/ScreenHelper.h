#pragma once

namespace kestrel {

// The first canvas's size in canvas units and its scale (screen pixels per canvas unit), read on
// first use and kept for the running game. A kept 0 is read again, and so is everything once the screen
// changes size.
class ScreenHelper {
public:
    static float GetScreenWidth();
    static float GetScreenHeight();
    static float GetScreenUnitInPx();
    // Drops what was read (a new interface, a new engine).
    static void Forget();

private:
    struct Saved {
        float screenWidth = 0;
        float screenHeight = 0;
        float screenUnitInPx = 0;
        int pixelsWidth = 0;
        int pixelsHeight = 0;
    };
    // What this game has read.
    static Saved& Read();
    static void ForgetIfScreenChanged();
};

}  // namespace kestrel
