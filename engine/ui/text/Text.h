#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/Font.h"
#include "engine/ui/draw/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/TextLayout.h"

namespace kestrel::engine {

// A text label: UTF-8 string, font (default DejaVuSans), size in canvas units, bold, alignment,
// wrapping at the rectangle's width, vertical truncation, line spacing and optional best fit.
class Text : public Graphic, public ILayoutElement {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& GetText() const { return text; }
    void SetText(std::string t);
    // The font set, or the default one.
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> f) { SetLayoutProperty(*this, font, std::move(f)); }
    int FontSize() const { return fontSize; }
    void SetFontSize(int s) { SetLayoutProperty(*this, fontSize, std::max(1, s)); }
    FontStyle GetFontStyle() const { return style; }
    void SetFontStyle(FontStyle s) { SetLayoutProperty(*this, style, s); }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor a) { alignment = a; }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow o) { SetLayoutProperty(*this, horizontalOverflow, o); }
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow o) { SetLayoutProperty(*this, verticalOverflow, o); }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float s) { SetLayoutProperty(*this, lineSpacing, s); }
    bool BestFit() const { return bestFit; }
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);

    // Width of the longest line without wrapping, and height when wrapped at the current width.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    // The size used after best fit.
    float EffectiveFontSize() const;
    // The text as laid out in the current rectangle (own space).
    const TextLayoutResult& Layout() const;
    const std::u32string& CodePoints() const;

protected:
    void PopulateMesh(UiMeshBuilder& mesh) const override;

private:
    Font* FaceFor(const std::shared_ptr<Font>& f) const;
    TextSettings SettingsAt(float size) const;

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.f;
    bool bestFit = false;
    int bestFitMin = 10, bestFitMax = 40;

    // Layout of the last call, reused while nothing it depends on changed.
    struct Cache {
        bool valid = false;
        std::string text;
        Font* face = nullptr;
        float size = 0, spacing = 0;
        TextAnchor alignment{};
        bool wrap = false, truncate = false;
        Rect area;
        TextLayoutResult result;
        uint64_t revision = 0;
    };
    mutable Cache cache;
    // Glyph quads of the last draw, reused while layout, pixel size and atlas texture stay.
    struct GlyphQuad {
        Rect quad;
        Vector2 uvMin, uvMax;
    };
    struct MeshCache {
        uint64_t layoutRevision = 0;
        int pixelSize = 0;
        std::shared_ptr<Texture> atlas;
        std::vector<GlyphQuad> quads;
    };
    mutable MeshCache meshCache;
    // Preferred sizes are asked for several times per layout pass.
    struct PreferredCache {
        std::string text;
        Font* face = nullptr;
        int size = 0;
        float spacing = 0, width = -1;
        bool wrap = false;
        float value = 0;
        bool valid = false;
    };
    mutable PreferredCache preferredWidthCache, preferredHeightCache;
    mutable std::u32string decoded;
    mutable std::string decodedFrom;
    mutable bool decodedValid = false;
};

}  // namespace kestrel::engine
