/*
 * Size and DPI live in one state object of the current engine, which the getters read and the
 * setters keep positive.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace kestrel::engine {

namespace {
struct ScreenState {
    int width = 1334, height = 750;
    float dpi = 96.f;
};
ScreenState& State() { return Engine::Get().State<ScreenState>(); }
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetSize(int width, int height) {
    ScreenState& s = State();
    // A size of 0 x 0 is stored as 1 x 1, so Camera can divide by it.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
}

void Screen::SetDpi(float dpi) {
    // NaN fails the comparison too and becomes 96.
    State().dpi = dpi > 0 ? dpi : 96.f;
}

}  // namespace kestrel::engine
