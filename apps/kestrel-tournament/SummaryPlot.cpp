/*
 * Draws the summary into an RGBA pixel image on the processor and saves it as a PNG. Draw sizes a
 * Canvas from the number of maps, then works downwards through title, colour key, one Bar per map,
 * a rule and the bar for all matches. Bar turns a Tally into coloured widths and a line of text,
 * and both shapes and glyphs reach the pixels through Canvas::Blend. Write is Draw followed by the
 * file output.
 */
#include "apps/kestrel-tournament/SummaryPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/render/capture/PngFile.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontLibrary.h"

namespace kestrel::tournament {

namespace {

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kBackground{250, 250, 247};
constexpr Rgb kInk{30, 30, 34};
constexpr Rgb kCt{52, 101, 164};
constexpr Rgb kT{214, 120, 40};
constexpr Rgb kLevel{170, 170, 170};
// Pixel sizes: the height of one map's row, the top of the first row, the left edge and full
// length of the bars, and the text size.
constexpr int kRow = 44, kTop = 70, kLeft = 150, kBar = 380, kTextSize = 15;

class Canvas {
public:
    Canvas(int width, int height) {
        image.width = width;
        image.height = height;
        image.rgba.assign(size_t(width) * height * 4, 255);
        Fill(0, 0, width, height, kBackground);
        font = engine::Font::Load(std::string(engine::FontLibrary::kSystemFontFolder) + "/DejaVuSans.ttf");
    }

    void Fill(int x, int y, int w, int h, Rgb c) {
        // The rectangle is clipped to the image here because Blend does no bounds check of its
        // own.
        for (int row = std::max(y, 0); row < std::min(y + h, image.height); ++row)
            for (int col = std::max(x, 0); col < std::min(x + w, image.width); ++col) Blend(col, row, c, 1);
    }

    // Text with its baseline at `y`; without the font the picture keeps its bars only.
    void Write(const std::string& text, int x, int y, Rgb c) {
        if (!font) return;
        float pen = float(x);
        // Text is taken byte by byte, each byte used as a code point, so only ASCII comes out as
        // written; a multi-byte UTF-8 character would be drawn as several glyphs.
        for (char ch : text) {
            const auto& glyph = font->GetGlyphImage(char32_t(static_cast<unsigned char>(ch)), kTextSize);
            const auto& atlas = font->AtlasTexture();
            if (!glyph.empty && atlas) {
                const int w = int(glyph.atlasRect.width), h = int(glyph.atlasRect.height);
                const int left = int(std::lround(pen + glyph.offset.x));
                // `bottom` is the row just below the glyph. With y = 30, offset.y = -3 and h = 14
                // it is 33, so the glyph covers rows 19 to 32 and hangs below the baseline.
                const int bottom = y - int(std::lround(glyph.offset.y));
                for (int gy = 0; gy < h; ++gy)
                    for (int gx = 0; gx < w; ++gx) {
                        float coverage = atlas->GetPixel(int(glyph.atlasRect.x) + gx, int(glyph.atlasRect.y) + gy).r;
                        int px = left + gx, py = bottom - h + gy;
                        if (coverage > 0 && px >= 0 && py >= 0 && px < image.width && py < image.height)
                            Blend(px, py, c, coverage);
                    }
            }
            pen += font->Advance(char32_t(static_cast<unsigned char>(ch)), kTextSize);
        }
    }

    engine::PixelImage image;

private:
    // Moves each channel from its present value towards `c` by the share `a`: 0 keeps the pixel, 1
    // replaces it. The caller must have checked that x and y lie inside the image.
    void Blend(int x, int y, Rgb c, float a) {
        uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
        p[0] = uint8_t(p[0] + (c.r - p[0]) * a);
        p[1] = uint8_t(p[1] + (c.g - p[1]) * a);
        p[2] = uint8_t(p[2] + (c.b - p[2]) * a);
        p[3] = 255;
    }
    std::shared_ptr<engine::Font> font;
};

std::string Percent(double rate) {
    char s[16];
    std::snprintf(s, sizeof s, "%.0f%%", 100 * rate);
    return s;
}

void Bar(Canvas& canvas, int y, const std::string& name, const Tally& t) {
    canvas.Write(name, 16, y + 20, kInk);
    int x = kLeft;
    const Rgb colours[] = {kCt, kT, kLevel};
    const double rates[] = {t.CtWinRate(), t.TWinRate(), t.DrawRate()};
    for (int part = 0; part < 3; ++part) {
        // Each part starts where the previous one ended. Rates of 0.5, 0.3 and 0.2 give 190, 114
        // and 76 pixels, which fill the 380 of kBar; as each width is rounded separately, other
        // rates can miss the full length by a pixel.
        int w = int(std::lround(rates[part] * kBar));
        canvas.Fill(x, y + 4, w, kRow - 16, colours[part]);
        x += w;
    }
    // Without matches all three rates are 0 and nothing was drawn above, so a pale full-length bar
    // marks the row.
    if (t.matches == 0) canvas.Fill(kLeft, y + 4, kBar, kRow - 16, {225, 225, 225});
    char facts[96];
    std::snprintf(facts, sizeof facts, "CT %s  T %s  level %s   %d matches, %.0f s", Percent(t.CtWinRate()).c_str(),
                  Percent(t.TWinRate()).c_str(), Percent(t.DrawRate()).c_str(), t.matches, t.MeanSeconds());
    canvas.Write(facts, kLeft + kBar + 16, y + 20, kInk);
}

}  // namespace

engine::PixelImage SummaryPlot::Draw(const TournamentSummary& summary) {
    // The extra row is for "all". Two maps give 3 rows and a height of 70 + 3 * 44 + 40 = 242.
    const int rows = int(summary.mapOrder.size()) + 1;
    Canvas canvas(kWidth, kTop + rows * kRow + 40);
    char title[128];
    std::snprintf(title, sizeof title, "Wins by side: %d matches, %d finished, %d failed", summary.planned,
                  summary.finished, summary.failed);
    canvas.Write(title, 16, 30, kInk);
    const std::pair<const char*, Rgb> keys[] = {{"CT wins", kCt}, {"T wins", kT}, {"level", kLevel}};
    int kx = kLeft;
    for (const auto& [label, colour] : keys) {
        canvas.Fill(kx, 42, 14, 14, colour);
        canvas.Write(label, kx + 20, 55, kInk);
        kx += 110;
    }
    int y = kTop;
    for (const std::string& map : summary.mapOrder) {
        // A map whose matches all failed is in mapOrder but not in `maps`; it still gets a row,
        // from an empty Tally.
        auto it = summary.maps.find(map);
        Bar(canvas, y, map, it == summary.maps.end() ? Tally{} : it->second);
        y += kRow;
    }
    canvas.Fill(16, y + 2, kWidth - 32, 1, kInk);
    Bar(canvas, y + 8, "all", summary.all);
    return canvas.image;
}

bool SummaryPlot::Write(const TournamentSummary& summary, const std::string& path, std::string& error) {
    return engine::PngFile::Write(path, Draw(summary), error);
}

}  // namespace kestrel::tournament
