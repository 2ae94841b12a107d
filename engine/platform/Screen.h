#pragma once

namespace kestrel::engine {

// The size of the window's drawable area in pixels and the display's DPI, per engine (of the
// current one); set by the platform when the window opens or changes (headless runs keep the size
// they were given).
struct Screen {
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace kestrel::engine
