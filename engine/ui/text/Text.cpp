/*
 * Turns a label's string into glyph quads: decode it, choose face and size, lay it out in the
 * rectangle, have the font rasterise the glyphs, then emit the quads. Decoded text, layout,
 * preferred sizes and quads sit in mutable caches beside the inputs they were made from, and a
 * getter compares those inputs instead of being told of a change. Layout bumps cache.revision at
 * each rebuild, which is how PopulateMesh knows its quads are stale, so it must call Layout before
 * reading the revision.
 */
#include "engine/ui/text/Text.h"

#include <cmath>

#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Utf8.h"

namespace kestrel::engine {

void Text::SetText(std::string t) { SetLayoutProperty(*this, text, std::move(t)); }

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    SetLayoutProperty(*this, bestFit, on);
    // The minimum is at least 1 and the maximum at least the minimum, so the search range is never
    // inverted: 20 and 5 become 20 to 20. The minimum has to be stored first.
    SetLayoutProperty(*this, bestFitMin, std::max(1, minSize));
    SetLayoutProperty(*this, bestFitMax, std::max(bestFitMin, maxSize));
}

std::shared_ptr<Font> Text::GetFont() const { return font ? font : FontLibrary::Default(); }

Font* Text::FaceFor(const std::shared_ptr<Font>& f) const {
    if (!f) return nullptr;
    // Bold falls back to the regular face when the font has no bold one.
    if (style == FontStyle::Bold && f->Bold()) return f->Bold().get();
    return f.get();
}

const std::u32string& Text::CodePoints() const {
    // The returned reference stays the same object, but its content is replaced once the text has
    // changed.
    if (!decodedValid || decodedFrom != text) {
        decoded = utf8::Decode(text);
        decodedFrom = text;
        decodedValid = true;
    }
    return decoded;
}

TextSettings Text::SettingsAt(float size) const {
    TextSettings s;
    s.fontSize = size;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    s.truncateVertically = verticalOverflow == VerticalOverflow::Truncate;
    return s;
}

float Text::EffectiveFontSize() const {
    if (!bestFit) return float(fontSize);
    Font* face = FaceFor(GetFont());
    RectTransform* rt = GetRectTransform();
    if (!face || !rt) return float(fontSize);
    Rect area = rt->LocalRect();
    const std::u32string& cps = CodePoints();
    auto fits = [&](int size) {
        TextSettings s = SettingsAt(float(size));
        // With truncation on, lines that overflow would be dropped and the rest would seem to fit
        // at any size.
        s.truncateVertically = false;
        TextLayoutResult r = TextLayout::Layout(*face, cps, s, area);
        // Width is tested only without wrapping, since wrapped lines are already broken at it. The
        // small margin absorbs float rounding.
        return r.height <= area.height + 1e-3f && (s.wrap || r.width <= area.width + 1e-3f);
    };
    // Largest size that fits, by bisection.
    int lo = bestFitMin, hi = bestFitMax;
    // Even the smallest size may be too large; it is used anyway. Past this line `lo` is known to
    // fit.
    if (!fits(lo)) return float(lo);
    while (lo < hi) {
        // Rounding up keeps mid above lo, so the loop ends: with 10 and 11 mid is 11, and either
        // lo becomes 11 or hi becomes 10.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return float(lo);
}

// The result is a reference into the cache, so a later call that lays out again overwrites it.
const TextLayoutResult& Text::Layout() const {
    static const TextLayoutResult kEmpty;
    Font* face = FaceFor(GetFont());
    RectTransform* rt = GetRectTransform();
    if (!face || !rt) return kEmpty;
    Rect area = rt->LocalRect();
    float size = EffectiveFontSize();
    TextSettings s = SettingsAt(size);
    // Every input of the layout has to be part of this key. SetAlignment, for one, only assigns
    // its field, and the comparison here picks the change up.
    if (!(cache.valid && cache.text == text && cache.face == face && cache.size == size &&
          cache.spacing == s.lineSpacing && cache.alignment == s.alignment && cache.wrap == s.wrap &&
          cache.truncate == s.truncateVertically && cache.area == area)) {
        cache.result = TextLayout::Layout(*face, CodePoints(), s, area);
        // The first layout gets revision 1, so a mesh cache still at 0 cannot match it.
        ++cache.revision;
        cache.valid = true;
        cache.text = text;
        cache.face = face;
        cache.size = size;
        cache.spacing = s.lineSpacing;
        cache.alignment = s.alignment;
        cache.wrap = s.wrap;
        cache.truncate = s.truncateVertically;
        cache.area = area;
    }
    return cache.result;
}

float Text::PreferredWidth() const {
    Font* face = FaceFor(GetFont());
    if (!face) return 0.f;
    PreferredCache& c = preferredWidthCache;
    // Spacing, wrapping and rectangle are left out because an unwrapped width does not depend on
    // them. The set font size counts here, not the best-fit one.
    if (!(c.valid && c.face == face && c.size == fontSize && c.text == text)) {
        c = {text, face, fontSize, 0, -1, false, TextLayout::MeasureWidth(*face, CodePoints(), float(fontSize)), true};
    }
    return c.value;
}

float Text::PreferredHeight() const {
    Font* face = FaceFor(GetFont());
    RectTransform* rt = GetRectTransform();
    if (!face || !rt) return 0.f;
    TextSettings s = SettingsAt(float(fontSize));
    // The height wanted is that of the whole text, even when the rectangle is too low for it now.
    s.truncateVertically = false;
    Rect area = rt->LocalRect();
    PreferredCache& c = preferredHeightCache;
    // The rectangle's width matters only when wrapping; otherwise a resize keeps the cached
    // height.
    if (!(c.valid && c.face == face && c.size == fontSize && c.spacing == lineSpacing && c.wrap == s.wrap &&
          (!s.wrap || c.width == area.width) && c.text == text)) {
        c = {text, face, fontSize, lineSpacing, area.width, s.wrap, TextLayout::Layout(*face, CodePoints(), s, area).height, true};
    }
    return c.value;
}

void Text::PopulateMesh(UiMeshBuilder& mesh) const {
    if (text.empty()) return;
    Color32 c = mesh.Tinted(DrawColor());
    if (c.a == 0) return;
    std::shared_ptr<Font> fontRef = GetFont();
    Font* face = FaceFor(fontRef);
    if (!face) return;
    const TextLayoutResult& layout = Layout();
    if (layout.glyphs.empty()) return;

    // Rasterised at the size the glyphs cover on screen, so they stay sharp at any canvas scale.
    float size = EffectiveFontSize();
    // Size 14 at 1.5 pixels per unit is rasterised at 21 pixels, and unitsPerPixel below (14 / 21)
    // scales the bitmap back to canvas units.
    int pixelSize = std::max(1, int(std::lround(size * mesh.PixelsPerUnit())));
    if (meshCache.layoutRevision != cache.revision || meshCache.pixelSize != pixelSize ||
        meshCache.atlas != face->AtlasTexture()) {
        // Every glyph goes into the atlas first: the atlas may grow or start over on the way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // A generation that changed during the pass means earlier glyphs lost their slots, so
            // they are requested once more. Two attempts bound the work.
            uint64_t generation = face->AtlasGeneration();
            for (const LaidOutGlyph& g : layout.glyphs) face->GetGlyphImage(g.codepoint, pixelSize);
            if (generation == face->AtlasGeneration()) break;
        }
        float unitsPerPixel = size / float(pixelSize);
        // Read only after the pass above, because growing changes the size the coordinates are
        // divided by.
        float aw = float(face->AtlasWidth()), ah = float(face->AtlasHeight());
        meshCache.quads.clear();
        for (const LaidOutGlyph& g : layout.glyphs) {
            const Font::GlyphImage& img = face->GetGlyphImage(g.codepoint, pixelSize);
            if (img.empty) continue;
            const Rect& a = img.atlasRect;
            // The vertical coordinates are swapped: atlas rows run from the top down while the
            // canvas has +Y up, so the quad's lower edge takes yMax.
            meshCache.quads.push_back({Rect(g.x + img.offset.x * unitsPerPixel, g.baseline + img.offset.y * unitsPerPixel,
                                            a.width * unitsPerPixel, a.height * unitsPerPixel),
                                       {a.xMin() / aw, a.yMax() / ah},
                                       {a.xMax() / aw, a.yMin() / ah}});
        }
        meshCache.layoutRevision = cache.revision;
        meshCache.pixelSize = pixelSize;
        meshCache.atlas = face->AtlasTexture();
    }
    mesh.SetTexture(meshCache.atlas, true);
    // The colour is applied at each draw and not cached, so a new tint needs no new quads.
    for (const GlyphQuad& q : meshCache.quads) mesh.AddQuad(q.quad, q.uvMin, q.uvMax, c);
}

}  // namespace kestrel::engine
