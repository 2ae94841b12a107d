/*
 * Checks how text is measured, wrapped, aligned, shrunk to fit and rasterised, from the Text
 * component down to the font atlas and the UTF-8 decoder. The component tests put one label on the
 * canvas that UiTest sets up, change a property and read the result back through Layout() or the
 * preferred sizes. The font tests go straight to FontLibrary and Font and count bright atlas
 * pixels to tell a drawn glyph from a blank one. Box widths for the wrapping cases are measured
 * with the same font and size as the label, so they do not depend on fixed glyph metrics.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/text/Utf8.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

class TextTest : public UiTest {
protected:
    // The default size of 20 is also the size the tests pass to MeasureWidth() and LineHeight(),
    // so the two have to change together.
    Text* Label(const std::string& s, Vector2 size, int fontSize = 20) {
        Text* t = Place("label", Root(), {0, 0}, size)->GetGameObject()->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(fontSize);
        return t;
    }
    // The characters of each laid-out line.
    static std::vector<std::string> Lines(const Text* t) {
        // firstChar and endChar count code points, not bytes, and endChar is exclusive. The cut is
        // therefore made in the UTF-32 text and only the piece is encoded.
        std::vector<std::string> out;
        std::u32string cps = t->CodePoints();
        for (const TextLine& l : t->Layout().lines) out.push_back(utf8::Encode(cps.substr(l.firstChar, l.endChar - l.firstChar)));
        return out;
    }
};

TEST_F(TextTest, DefaultFontsAreTheDejaVuPair) {
    auto regular = FontLibrary::Get("fonts/DejaVuSans");
    ASSERT_TRUE(regular);
    EXPECT_EQ(FontLibrary::Default(), regular);
    ASSERT_TRUE(regular->Bold());
    EXPECT_EQ(regular->Bold(), FontLibrary::Get("fonts/DejaVuSans-Bold"));
    // Once registered, the resource loader has to hand out the very font that Bold() links to, not
    // a second copy of it.
    FontLibrary::RegisterWith(engine->GetResources());
    EXPECT_EQ(engine->GetResources().Load<Font>("fonts/DejaVuSans-Bold"), regular->Bold());
}

TEST_F(TextTest, PreferredWidthGrowsWithTheTextAndWithBold) {
    Text* t = Label("", {500, 50});
    // Starting below zero lets the empty string pass the strict comparison even when its width is
    // 0.
    float previous = -1;
    // Each string extends the one before it, so every step must add width; the last step adds a
    // letter outside ASCII.
    for (const char* s : {"", "i", "iW", "iW iW", "iW iW Щ"}) {
        t->SetText(s);
        EXPECT_GT(t->PreferredWidth(), previous) << s;
        previous = t->PreferredWidth();
    }
    float normal = t->PreferredWidth();
    t->SetFontStyle(Text::FontStyle::Bold);
    EXPECT_GT(t->PreferredWidth(), normal);
    t->SetFontSize(40);
    // The size doubles from 20 to 40 and the style is still bold, so the width should at least
    // about double; 1.9 leaves slack for advances that do not scale exactly.
    EXPECT_GT(t->PreferredWidth(), 1.9f * normal);
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndInsideWordsOnlyWhenTheyAloneAreTooWide) {
    auto font = FontLibrary::Default();
    float wordsWidth = TextLayout::MeasureWidth(*font, U"alpha beta", 20);
    // The box holds "alpha beta" with 2 units to spare, so "gamma" has to wrap. The space at the
    // break stays with the first line.
    Text* t = Label("alpha beta gamma", {wordsWidth + 2, 200});
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"alpha beta ", "gamma"}));
    // A newline forces a break, and the newline itself belongs to neither line.
    t->SetText("a\nb");
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"a", "b"}));
    // Room for four letters and one unit more: the eight-letter word has no space to break at, so
    // it splits 4 + 4. With Overflow the width no longer limits the line.
    float narrow = TextLayout::MeasureWidth(*font, U"abcd", 20);
    t->GetRectTransform()->SetSizeDelta({narrow + 1, 200});
    t->SetText("abcdefgh");
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"abcd", "efgh"}));
    t->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    EXPECT_EQ(Lines(t), (std::vector<std::string>{"abcdefgh"}));
}

TEST_F(TextTest, PreferredHeightCountsTheWrappedLines) {
    Text* t = Label("one two three four five six", {60, 20});
    auto font = FontLibrary::Default();
    // Overflow keeps the lines that stick out of the 20-unit box, so the layout holds the full
    // wrapped count.
    t->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    size_t all = t->Layout().lines.size();
    EXPECT_GT(all, 3u);
    EXPECT_NEAR(t->PreferredHeight(), all * font->LineHeight(20), 1e-3f);
    t->SetVerticalOverflow(Text::VerticalOverflow::Truncate);
    EXPECT_EQ(t->Layout().lines.size(), 0u) << "no line fits 20 units fully";
}

TEST_F(TextTest, AlignmentPlacesLinesInsideTheRectangle) {
    Text* t = Label("ab", {300, 100});
    float w = t->PreferredWidth();
    struct Case {
        TextAnchor anchor;
        float lineX;
    };
    Rect r = t->GetRectTransform()->LocalRect();
    // The free width is 300 - w: none of it goes before a left-aligned line, half before a centred
    // one and all of it before a right-aligned one.
    for (Case c : {Case{TextAnchor::UpperLeft, r.x}, Case{TextAnchor::MiddleCenter, r.x + (300 - w) / 2},
                   Case{TextAnchor::LowerRight, r.x + 300 - w}}) {
        t->SetAlignment(c.anchor);
        EXPECT_NEAR(t->Layout().lines[0].x, c.lineX, 1e-3f);
    }
    t->SetAlignment(TextAnchor::UpperLeft);
    float top = t->Layout().lines[0].baseline;
    t->SetAlignment(TextAnchor::LowerLeft);
    // The y axis points up. Moving one line from the top to the bottom of a 100-unit box lowers it
    // by 100 less the line's height, which is well over 50 at font size 20.
    EXPECT_LT(t->Layout().lines[0].baseline, top - 50);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = Label("A rather long sentence for a small box", {120, 40});
    // The upper bound of 40 lies above the label's own size, so a result under 20 comes from the
    // fitting and not from the bound.
    t->SetBestFit(true, 6, 40);
    float size = t->EffectiveFontSize();
    EXPECT_LT(size, 20.f);
    EXPECT_GE(size, 6.f);
    EXPECT_LE(t->Layout().height, 40.f);
    EXPECT_FALSE(t->Layout().truncated);
}

TEST_F(TextTest, CyrillicGlyphsRasteriseIntoTheAtlas) {
    auto font = FontLibrary::Default();
    for (char32_t c : std::u32string(U"ПриветЖЩЯ")) {
        ASSERT_TRUE(font->HasGlyph(c));
        const Font::GlyphImage& img = font->GetGlyphImage(c, 24);
        ASSERT_FALSE(img.empty);
        EXPECT_GT(img.atlasRect.width, 3);
        EXPECT_GT(img.atlasRect.height, 3);
        // The atlas is fetched after the glyph image was asked for, so that its pixels already
        // include this glyph.
        auto atlas = font->AtlasTexture();
        // Pixels are stored row by row, one value each: in an atlas 256 wide, a glyph at (10, 2)
        // starts at 2 * 256 + 10 = 522. Values above 128 count as ink.
        int ink = 0;
        for (int y = 0; y < int(img.atlasRect.height); ++y)
            for (int x = 0; x < int(img.atlasRect.width); ++x)
                ink += atlas->Pixels()[size_t(img.atlasRect.y + y) * atlas->Width() + size_t(img.atlasRect.x + x)] > 128;
        EXPECT_GT(ink, 5);
    }
    EXPECT_TRUE(font->GetGlyphImage(U' ', 24).empty);
}

// Ink of one glyph's picture in the atlas.
int InkOf(Font& font, char32_t c, int pixelSize) {
    const Font::GlyphImage& img = font.GetGlyphImage(c, pixelSize);
    // A blank glyph has no picture to read, so its rectangle is not looked at.
    if (img.empty) return 0;
    auto atlas = font.AtlasTexture();
    int ink = 0;
    for (int y = 0; y < int(img.atlasRect.height); ++y)
        for (int x = 0; x < int(img.atlasRect.width); ++x)
            ink += atlas->Pixels()[size_t(img.atlasRect.y + y) * atlas->Width() + size_t(img.atlasRect.x + x)] > 128;
    return ink;
}

TEST_F(TextTest, CharactersDejaVuLacksComeFromTheFallbackFaces) {
    auto font = FontLibrary::Default();
    // Fallback faces depend on what the machine has installed, so their absence skips the test
    // instead of failing it.
    if (FontLibrary::FallbackPaths().empty()) GTEST_SKIP() << "no Noto fonts installed (scripts/deps.sh adds them)";
    // Kana, Han and Hangul characters. Each must advance by more than half the pixel size, 12 of
    // 24.
    for (char32_t c : std::u32string(U"さくら漢字한글")) {
        EXPECT_TRUE(font->HasGlyph(c)) << uint32_t(c);
        EXPECT_GT(font->Advance(c, 24), 12.f) << uint32_t(c);
        EXPECT_GT(InkOf(*font, c, 24), 20) << uint32_t(c);
    }
}

TEST_F(TextTest, ACharacterNoFaceHasIsABoxNotAGap) {
    auto font = FontLibrary::Default();
    char32_t unknown = 0xEFFF0;  // unassigned
    EXPECT_FALSE(font->HasGlyph(unknown));
    EXPECT_GT(font->Advance(unknown, 24), 8.f) << "it takes room in the line";
    const Font::GlyphImage& box = font->GetGlyphImage(unknown, 24);
    ASSERT_FALSE(box.empty);
    EXPECT_GT(InkOf(*font, unknown, 24), 20);
    // Hollow: the middle of the box is clear.
    auto atlas = font->AtlasTexture();
    // The index of the rectangle's centre pixel, worked out as in InkOf(). Ink around a clear
    // centre is what makes it a hollow box.
    size_t middle = size_t(box.atlasRect.y + box.atlasRect.height / 2) * atlas->Width() +
                    size_t(box.atlasRect.x + box.atlasRect.width / 2);
    EXPECT_EQ(atlas->Pixels()[middle], 0);
    EXPECT_TRUE(font->GetGlyphImage(U' ', 24).empty) << "a space stays blank";
}

TEST_F(TextTest, FontFileErrorsNameTheFileAndDoNotCrash) {
    std::string error;
    EXPECT_EQ(Font::Load((dataDir / "missing.ttf").string(), &error), nullptr);
    EXPECT_NE(error.find("missing.ttf"), std::string::npos) << error;

    // The first case fails because there is no file, this one because the contents are no font.
    // Both must return null and name the file in the error text.
    auto broken = dataDir / "broken.ttf";
    std::ofstream(broken) << "this is not a font";
    EXPECT_EQ(Font::Load(broken.string(), &error), nullptr);
    EXPECT_NE(error.find("broken.ttf"), std::string::npos) << error;

    // Get() has no error parameter and reports through the log, so the capture has to be in place
    // before the call.
    LogCapture log;
    EXPECT_EQ(FontLibrary::Get("fonts/NoSuchFont"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("NoSuchFont.ttf"), std::string::npos);
}

TEST_F(TextTest, MalformedUtf8BecomesReplacementCharacters) {
    std::string bad = "a\xC3";  // cut in the middle of a character
    // 0xC3 announces a second byte that never comes, and 0xFF is not valid anywhere in UTF-8, so
    // each yields its own U+FFFD and the 'b' survives. The literal is split because a hex escape
    // swallows all hex digits after it, and 'b' is one.
    bad += "\xFF" "b";
    EXPECT_EQ(utf8::Decode(bad), (std::u32string{U'a', U'\uFFFD', U'\uFFFD', U'b'}));
    Text* t = Label(bad, {300, 50});
    EXPECT_GT(t->PreferredWidth(), 0.f);
    EXPECT_EQ(utf8::Encode(utf8::Decode("Привет")), "Привет");
}

}  // namespace
