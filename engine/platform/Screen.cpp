#include "engine/platform/Screen.h"

#include <algorithm>

namespace kestrel::engine {

namespace {
int screenWidth = 1334, screenHeight = 750;
float screenDpi = 96.f;
}  // namespace

int Screen::Width() {
    return screenWidth;
}
int Screen::Height() {
    return screenHeight;
}
float Screen::Dpi() {
    return screenDpi;
}

void Screen::SetSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    screenDpi = dpi > 0 ? dpi : 96.f;
}

}  // namespace kestrel::engine
