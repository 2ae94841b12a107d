/*
 * With the display variables cleared and offscreen use disallowed, opening a window must return
 * null and leave an error text that mentions --headless.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/drivers/sdl/SdlWindow.h"

namespace kestrel::test {
namespace {

using namespace engine;

TEST(SdlWindowTest, NoDisplayIsAClearErrorThatSuggestsHeadless) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    WindowOptions options;
    options.allowOffscreen = false;
    EXPECT_EQ(SdlWindow::Open(options, error), nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace kestrel::test
