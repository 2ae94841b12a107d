/*
 * BreakLines splits the text into index ranges, and Layout keeps the ranges that fit, then places
 * their characters from the top line down. Nothing is stored between calls; positions follow from
 * the font's metrics, the settings and the area. Both functions add up advances and kerning, so a
 * change to how one measures must be made in the other too, or lines will no longer match the
 * width they were broken at.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/Font.h"

namespace kestrel::engine {

namespace {

struct LineRange {
    int begin, end;  // end excludes the line break
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Greedy and in one pass: when a character would cross the width, the line ends after its last
// space or, lacking one, just before that character. Empty text yields one empty line, and so does
// the end of text after a final '\n'.
std::vector<LineRange> BreakLines(const Font& font, std::u32string_view text, float size, bool wrap, float width) {
    std::vector<LineRange> lines;
    const int n = static_cast<int>(text.size());
    int start = 0;
    float lineWidth = 0;
    int lastBreak = -1;  // index just after the last space of the line
    float widthAtBreak = 0;
    char32_t prev = 0;
    for (int i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (c == U'\n') {
            lines.push_back({start, i});
            start = i + 1;
            lineWidth = 0;
            lastBreak = -1;
            prev = 0;
            continue;
        }
        float adv = font.Advance(c, size) + (prev ? font.Kerning(prev, c, size) : 0.f);
        // Spaces never cause a break, so they may hang over the edge. The test i > start leaves at
        // least one character on each wrapped line, even when the area is narrower than it.
        if (wrap && !IsSpace(c) && i > start && lineWidth + adv > width + 1e-3f) {
            if (lastBreak > start) {
                lines.push_back({start, lastBreak});
                start = lastBreak;
                // What remains is the part of the word already measured. With characters 10 wide
                // and a width of 50, "aaa bbb" overflows at the second b: 50 - 40 leaves 10 for
                // the first b.
                lineWidth -= widthAtBreak;
            } else {
                lines.push_back({start, i});
                start = i;
                lineWidth = 0;
            }
            lastBreak = -1;
            // The new line's first character has no kerning with what came before.
            if (start == i) adv = font.Advance(c, size);
        }
        lineWidth += adv;
        if (IsSpace(c)) {
            lastBreak = i + 1;
            widthAtBreak = lineWidth;
        }
        prev = c;
    }
    lines.push_back({start, n});
    return lines;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const Font& font, std::u32string_view text, const TextSettings& s, const Rect& area) {
    TextLayoutResult out;
    const float size = s.fontSize;
    const float lineBox = font.LineHeight(size) * s.lineSpacing;
    const float ascender = font.Ascender(size);
    std::vector<LineRange> ranges = BreakLines(font, text, size, s.wrap, area.width);

    int keep = static_cast<int>(ranges.size());
    if (s.truncateVertically) {
        // Only whole lines are kept: with a line box of 16 an area 50 high keeps three (48), as a
        // fourth would need 64.
        keep = 0;
        while (keep < int(ranges.size()) && (keep + 1) * lineBox <= area.height + 1e-3f) ++keep;
        out.truncated = keep < int(ranges.size());
    }
    out.height = keep * lineBox;
    float top;
    float v = VerticalFractionFromTop(s.alignment);
    // Text 48 high in the middle of an area of 100 starts 26 below its top. Text higher than the
    // area gives a negative rest and sticks out at both ends.
    top = area.yMax() - (area.height - out.height) * v;
    float h = HorizontalFraction(s.alignment);

    for (int li = 0; li < keep; ++li) {
        const LineRange& r = ranges[li];
        TextLine line;
        line.firstChar = r.begin;
        line.endChar = r.end;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        line.baseline = top - ascender - li * lineBox;
        float pen = 0, visibleWidth = 0;
        char32_t prev = 0;
        for (int i = r.begin; i < r.end; ++i) {
            char32_t c = text[i];
            if (prev) pen += font.Kerning(prev, c, size);
            float adv = font.Advance(c, size);
            // x is still relative to the line's start here; the shift follows once the width is
            // known.
            out.glyphs.push_back({c, i, pen, line.baseline, adv});
            pen += adv;
            // Trailing spaces keep their glyphs but do not count, so they cannot push centred or
            // right-aligned text aside.
            if (!IsSpace(c)) visibleWidth = pen;
            prev = c;
        }
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        line.width = visibleWidth;
        line.x = area.x + (area.width - visibleWidth) * h;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) out.glyphs[g].x += line.x;
        out.width = std::max(out.width, visibleWidth);
        out.lines.push_back(line);
    }
    return out;
}

float TextLayout::MeasureWidth(const Font& font, std::u32string_view text, float fontSize) {
    TextSettings s;
    s.fontSize = fontSize;
    s.wrap = false;
    // An empty area will do: without wrapping the width does not depend on it, and truncation is
    // off by default, so no line is lost.
    return Layout(font, text, s, Rect()).width;
}

}  // namespace kestrel::engine
