/*
 * Starts the render demo once on a virtual display, decodes its screenshot and checks colours at
 * fixed places in it. The fixture keeps the exit status and the image in static members, which the
 * pixel helpers read. A second test stands apart from the fixture and starts the demo with no
 * display at all, expecting an ordinary error exit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/capture/PngFile.h"
#include "tests/support/KestrelProcess.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {
namespace {

using engine::PixelImage;

struct Rgb {
    int r, g, b;
};

class RenderSmokeTest : public ::testing::Test {
protected:
    // Runs once before the fixture's first test. It asserts nothing, only stores status and
    // loaded, so a test must check both before it reads pixels.
    static void SetUpTestSuite() {
        shot = new TempDir();
        std::string png = (shot->Path() / "demo.png").string();
        status =
            RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", KESTREL_DEMO_BINARY, "--demo",
                        "render", "--screenshot", png, "--frames", "30", "--size", "1280x720", "--data-dir",
                        (shot->Path() / "data").string()},
                       // Under the sanitizers the GL and D-Bus libraries leave allocations at exit that
                       // are not ours; our own code's leaks are caught by the unit tests.
                       {"LIBGL_ALWAYS_SOFTWARE=1", "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0"});
        std::string error;
        loaded = engine::PngFile::Read(png, image, error);
    }
    static void TearDownTestSuite() {
        delete shot;
        shot = nullptr;
    }

    // No bounds check: the point must lie inside the image. At 1280 wide, (300, 20) starts at byte
    // (20 * 1280 + 300) * 4 = 103600.
    static Rgb At(int x, int y) {
        const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // x1 and y1 are exclusive: (839, 38) to (1220, 70) covers 381 * 32 = 12192 pixels.
    static int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& f) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += f(At(x, y)) ? 1 : 0;
        return n;
    }
    static std::string Show(int x, int y) {
        Rgb c = At(x, y);
        return "(" + std::to_string(x) + "," + std::to_string(y) + ") = " + std::to_string(c.r) + " " +
               std::to_string(c.g) + " " + std::to_string(c.b);
    }

    static TempDir* shot;
    static int status;
    static bool loaded;
    static PixelImage image;
};

TempDir* RenderSmokeTest::shot = nullptr;
int RenderSmokeTest::status = 0;
bool RenderSmokeTest::loaded = false;
PixelImage RenderSmokeTest::image;

// Places are those of the demo scene at 1280 x 720 (top-left origin, as in the PNG).
TEST_F(RenderSmokeTest, TheDemoIsDrawnWithWorldAndInterfaceInTheirPlaces) {
    // These four are fatal, because the fixed coordinates below are only valid in a loaded image
    // of exactly this size.
    ASSERT_EQ(status, 0) << KESTREL_DEMO_BINARY << " under xvfb-run";
    ASSERT_TRUE(loaded);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    Rgb sky = At(300, 20);
    // Blue must also lead red by more than 30, so a plain grey such as (200, 200, 200) is not
    // taken for sky.
    EXPECT_TRUE(sky.b > 180 && sky.b > sky.r + 30) << "sky " << Show(300, 20);
    Rgb red = At(370, 340);
    EXPECT_TRUE(red.r > 120 && red.g < 90 && red.b < 90) << "red box " << Show(370, 340);
    Rgb panel = At(1252, 420);
    EXPECT_TRUE(panel.r < 70 && panel.g < 80 && panel.b < 100 && panel.b >= panel.r)
        << "panel " << Show(1252, 420);

    // Both are counted over the same title rectangle: an empty panel has no bright pixels, and a
    // rectangle filled with white has no dark ones, so either fault fails one of the two counts.
    auto bright = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto dark = [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 90; };
    EXPECT_GT(Count(839, 38, 1220, 70, bright), 300) << "title text";
    EXPECT_GT(Count(839, 38, 1220, 70, dark), 1000) << "title text sits on the panel";
    EXPECT_GT(Count(839, 88, 1240, 135, [](Rgb c) { return c.r > 170 && c.b > 170; }), 300)
        << "Cyrillic line";

    // Two points on one row, 80 pixels apart, on either side of where the fill ends. A bar drawn
    // full fails at the second point, one drawn empty at the first.
    Rgb filled = At(850, 230), empty = At(930, 230);
    EXPECT_TRUE(filled.g > 150 && filled.g > filled.r + 60) << "a quarter filled " << Show(850, 230);
    EXPECT_TRUE(empty.r < 90 && empty.g < 90) << "the rest empty " << Show(930, 230);

    Rgb frame = At(20, 600), preview = At(120, 600);
    EXPECT_TRUE(frame.r > 220 && frame.g > 220) << "preview frame " << Show(20, 600);
    // Blue must exceed red by more than 60, which the near-white frame cannot do, so the frame's
    // colour spilling over the preview would fail here.
    EXPECT_TRUE(preview.b > 150 && preview.b > preview.r + 60)
        << "render texture shows the blue box " << Show(120, 600);
}

// env -u removes both display variables for the child process only. In RenderDemoRunner.cpp 1 is
// the exit code when InstallPresentation fails, while 2 would mean the command line was refused.
TEST(RenderSmokeNoDisplayTest, AWindowedRunWithoutADisplayFailsCleanly) {
    TempDir data;
    int status = RunProgram({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", KESTREL_DEMO_BINARY, "--demo",
                             "render", "--frames", "2", "--data-dir", data.Path().string()},
                            {"ALSOFT_DRIVERS=null"});
    EXPECT_EQ(status, 1) << "a clear error and a non-zero exit, not a crash";
}

}  // namespace
}  // namespace kestrel::test
