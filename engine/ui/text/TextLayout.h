#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/text/TextAnchor.h"

namespace kestrel::engine {

class Font;

struct TextSettings {
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                 // break lines at the area's width
    bool truncateVertically = false;  // drop lines that do not fit the area's height
};

// One character placed on its line (newlines are not placed).
struct LaidOutGlyph {
    char32_t codepoint = 0;
    int charIndex = 0;
    float x = 0;         // pen position
    float baseline = 0;
    float advance = 0;
};

struct TextLine {
    int firstGlyph = 0, glyphCount = 0;
    int firstChar = 0, endChar = 0;  // characters [firstChar, endChar), the line break excluded
    float x = 0;                     // where the line starts after alignment
    float width = 0;                 // trailing spaces excluded
    float baseline = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // the longest line
    float height = 0;  // every line, truncated ones excluded
    bool truncated = false;
};

// Breaks text into lines (at spaces when it can, inside a word only when the word alone is wider
// than the area; at '\n' always) and places every character inside `area` (+Y up).
class TextLayout {
public:
    static TextLayoutResult Layout(const Font& font, std::u32string_view text, const TextSettings& settings,
                                   const Rect& area);
    // Width of the longest line with no wrapping.
    static float MeasureWidth(const Font& font, std::u32string_view text, float fontSize);
};

}  // namespace kestrel::engine
