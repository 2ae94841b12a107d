// Writes every generated picture into one PNG for a person to look at:
//   KESTREL_ICON_SHEET=/tmp/sheet.png ./icons_tests --gtest_filter='ContactSheet.*'
// Each picture is shown at full size and at phone size (48 px tall), over a dark and a light
// ground. KESTREL_ICON_SHEET_FILTER=a,b keeps only the paths containing one of the pieces, two
// to a row, for a closer look. Without the variables the test is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/gen/icons/IconLibrary.h"
#include "engine/core/Texture.h"
#include "engine/render/capture/PngFile.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::test {
namespace {

constexpr int kCellWidth = 520, kCellHeight = 150;
constexpr int kSmall = 48;

struct Sheet {
    engine::PixelImage image;

    Sheet(int w, int h) {
        image.width = w, image.height = h;
        image.rgba.assign(size_t(w) * h * 4, 0);
    }
    void Set(int x, int y, float r, float g, float b) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
        p[0] = uint8_t(r * 255), p[1] = uint8_t(g * 255), p[2] = uint8_t(b * 255), p[3] = 255;
    }
    void Ground(int x0, int y0, int w, int h, float grey) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Set(x, y, grey, grey, grey * 1.1f);
    }
    // The texture box-filtered by `shrink` and blended over what is there.
    void Place(const engine::Texture& t, int x0, int y0, int shrink) {
        for (int y = 0; y < t.Height() / shrink; ++y)
            for (int x = 0; x < t.Width() / shrink; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (int sy = 0; sy < shrink; ++sy)
                    for (int sx = 0; sx < shrink; ++sx) {
                        engine::Color c = t.GetPixel(x * shrink + sx, y * shrink + sy);
                        r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                    }
                float n = float(shrink * shrink);
                r /= n, g /= n, b /= n, a /= n;
                uint8_t* p = &image.rgba[(size_t(y0 + y) * image.width + x0 + x) * 4];
                Set(x0 + x, y0 + y, r + p[0] / 255.f * (1 - a), g + p[1] / 255.f * (1 - a), b + p[2] / 255.f * (1 - a));
            }
    }
};

TEST(ContactSheet, WritesEveryPictureWhenAsked) {
    const char* target = std::getenv("KESTREL_ICON_SHEET");
    if (!target || !*target) GTEST_SKIP() << "set KESTREL_ICON_SHEET to a PNG path to write the sheet";
    const auto& library = content::IconLibrary::Default();
    std::vector<std::string> paths;
    const char* filter = std::getenv("KESTREL_ICON_SHEET_FILTER");
    auto wanted = [filter](const std::string& path) {
        if (!filter) return true;
        // Several pieces may be given, separated by commas.
        std::string pieces = filter;
        for (size_t start = 0; start <= pieces.size();) {
            size_t end = std::min(pieces.find(',', start), pieces.size());
            std::string piece = pieces.substr(start, end - start);
            if (!piece.empty() && path.find(piece) != std::string::npos) return true;
            start = end + 1;
        }
        return false;
    };
    for (const std::string& path : library.Paths())
        if (wanted(path)) paths.push_back(path);
    const int kColumns = filter ? 2 : 4;
    int rows = (int(paths.size()) + kColumns - 1) / kColumns;
    Sheet sheet(kCellWidth * kColumns, kCellHeight * rows);
    sheet.Ground(0, 0, sheet.image.width, sheet.image.height, 0.16f);
    for (size_t i = 0; i < paths.size(); ++i) {
        int x0 = int(i % kColumns) * kCellWidth + 8, y0 = int(i / kColumns) * kCellHeight + 8;
        auto sprite = library.Draw(paths[i]);
        ASSERT_NE(sprite, nullptr) << paths[i];
        const auto& t = *sprite->GetTexture();
        sheet.Ground(x0, y0, t.Width(), t.Height(), 0.25f);
        sheet.Place(t, x0, y0, 1);
        int shrink = std::max(1, t.Height() / kSmall);
        int sx = x0 + t.Width() + 10;
        sheet.Ground(sx, y0, t.Width() / shrink, t.Height() / shrink, 0.1f);
        sheet.Place(t, sx, y0, shrink);
        sheet.Ground(sx, y0 + kSmall + 10, t.Width() / shrink, t.Height() / shrink, 0.8f);
        sheet.Place(t, sx, y0 + kSmall + 10, shrink);
    }
    std::string error;
    ASSERT_TRUE(engine::PngFile::Write(target, sheet.image, error)) << error;
}

}  // namespace
}  // namespace kestrel::test
