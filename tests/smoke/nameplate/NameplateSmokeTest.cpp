/*
 * Runs the nameplate runner in a process of its own for each nickname, on a virtual display, then
 * reads back the PNG and the plate's rectangle as a Shot. One name is Japanese, the other has no
 * glyphs in fonts and serves as the reference. Counting blue pixels shows that something was
 * drawn, and comparing the two shots shows that the Japanese name did not come out as the same
 * boxes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/capture/PngFile.h"
#include "tests/support/KestrelProcess.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {
namespace {

int RunUnderXvfb(std::vector<std::string> args) {
    args.insert(args.begin(), {"xvfb-run", "-a", "-s", "-screen 0 960x540x24"});
    return RunProgram(std::move(args), {"LIBGL_ALWAYS_SOFTWARE=1", "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0"});
}

struct Shot {
    engine::PixelImage image;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Pixels of the CT nameplate's blue (0, 179, 255) inside the plate's rectangle, lit or not.
    int Ink() const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
                // Four bytes a pixel, rows from the top: in a 960 wide image (10, 2) starts at
                // byte (2 * 960 + 10) * 4 = 7720.
                const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
                n += p[0] < 70 && p[1] > 120 && p[2] > 200;
            }
        return n;
    }
    // Where two shots of the same scene differ by more than a little.
    int Differences(const Shot& other) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
                // The same offset is used in both images, so the two shots must have the same
                // size.
                size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
                int d = 0;
                for (int k = 0; k < 3; ++k) d += std::abs(int(image.rgba[i + k]) - int(other.image.rgba[i + k]));
                // The three channel differences are summed: 20 + 20 + 20 = 60 is still taken as
                // equal, 61 counts.
                n += d > 60;
            }
        return n;
    }
};

// Failures here are EXPECTs, since a fatal assertion cannot be used in a function that returns a
// value. The Shot comes back even after a failed run, so the caller checks the image width before
// it counts pixels.
Shot Take(const std::string& nickname, const TempDir& dir, const std::string& name) {
    Shot shot;
    std::string png = (dir.Path() / (name + ".png")).string(), rect = (dir.Path() / (name + ".txt")).string();
    EXPECT_EQ(RunUnderXvfb({KESTREL_NAMEPLATE_RUNNER, nickname, png, rect}), 0) << name;
    std::string error;
    EXPECT_TRUE(engine::PngFile::Read(png, shot.image, error)) << error;
    // Same order as the runner writes them. A missing file leaves all four at 0, an empty
    // rectangle in which nothing is counted.
    std::ifstream(rect) >> shot.x0 >> shot.y0 >> shot.x1 >> shot.y1;
    return shot;
}

TEST(NameplateSmokeTest, AJapaneseNicknameOverATeamMatesHeadIsDrawnInItsOwnGlyphs) {
    TempDir dir;
    Shot japanese = Take("さくら", dir, "japanese");
    // Characters no font has: three boxes where the glyphs would be.
    Shot unknown = Take("\U000EFFF0\U000EFFF1\U000EFFF2", dir, "unknown");
    ASSERT_GT(japanese.image.width, 0);
    ASSERT_GT(unknown.image.width, 0);
    EXPECT_GT(japanese.Ink(), 40) << "the plate's glyphs are missing (dropped, not drawn)";
    EXPECT_GT(unknown.Ink(), 20) << "a character no font has must still show, as a box";
    EXPECT_GT(japanese.Differences(unknown), 30) << "the Japanese name was drawn as boxes";
}

}  // namespace
}  // namespace kestrel::test
