#pragma once

#include <string>

namespace kestrel::engine {

// The game's screen capture: the frame being drawn is saved as a PNG at `path`.
struct ScreenCapture {
    // False when no renderer runs (nothing is written then).
    static bool CaptureScreenshot(const std::string& path);
};

}  // namespace kestrel::engine
