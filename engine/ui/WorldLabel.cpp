/*
 * Keeps the labels of each engine in one list and turns a label's text into glyph quads. A label
 * adds itself on construction and takes itself out on destruction, so the raw pointers in the list
 * last as long as the labels. BuildMesh lays the text out at a fixed font size, picks a glyph
 * pixel size from the height on screen, then scales the quads to metres.
 */
#include "engine/ui/WorldLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/TextLayout.h"
#include "engine/ui/draw/UiMeshBuilder.h"
#include "engine/ui/text/Utf8.h"

namespace kestrel::engine {

namespace {
struct WorldLabelList {
    std::vector<WorldLabel*> labels;
};
std::vector<WorldLabel*>& Labels() { return Engine::Get().State<WorldLabelList>().labels; }
}  // namespace

WorldLabel::WorldLabel() { Labels().push_back(this); }

WorldLabel::~WorldLabel() { std::erase(Labels(), this); }

const std::vector<WorldLabel*>& WorldLabel::All() { return Labels(); }

std::shared_ptr<Font> WorldLabel::GetFont() const { return font ? font : FontLibrary::Default(); }

Vector3 WorldLabel::WorldPosition() const { return GetTransform()->Position() + offset; }

void WorldLabel::BuildMesh(UiDrawList& out, int pixelsHigh) const {
    // Cleared before the early returns, so a label with no font, text or positive size leaves an
    // empty list, not its last mesh.
    out.Clear();
    std::shared_ptr<Font> f = GetFont();
    Font* face = f ? (bold && f->Bold() ? f->Bold().get() : f.get()) : nullptr;
    if (!face || text.empty() || size <= 0) return;
    // Laid out in "line units" (a line is `lineHeight` high), then scaled to metres.
    const float fontSize = 32.f;
    float lineHeight = face->LineHeight(fontSize);
    if (lineHeight <= 0) return;
    TextSettings s;
    s.fontSize = fontSize;
    s.wrap = false;
    s.alignment = TextAnchor::MiddleCenter;
    std::u32string cps = utf8::Decode(text);
    TextLayoutResult layout = TextLayout::Layout(*face, cps, s, Rect(0, 0, 0, 0));

    // With a line height of 40 and pixelsHigh 50, glyphs are made at 50 * 32 / 40 = 40 pixels and
    // one pixel spans 32 / 40 = 0.8 units.
    int pixelSize = std::max(1, int(pixelsHigh * fontSize / lineHeight));
    float unitsPerPixel = fontSize / float(pixelSize);
    // Requests every glyph before the atlas texture and size are read below, so that both already
    // reflect these requests.
    for (const LaidOutGlyph& g : layout.glyphs) face->GetGlyphImage(g.codepoint, pixelSize);
    UiMeshBuilder mesh(out);
    float metresPerUnit = size / lineHeight;
    mesh.SetTransform(glm::scale(Matrix4x4(1.f), Vector3(metresPerUnit, metresPerUnit, 1.f)));
    mesh.SetTexture(face->AtlasTexture(), true);
    float aw = float(face->AtlasWidth()), ah = float(face->AtlasHeight());
    Color32 c = Color32::From(color);
    for (const LaidOutGlyph& g : layout.glyphs) {
        const Font::GlyphImage& img = face->GetGlyphImage(g.codepoint, pixelSize);
        if (img.empty) continue;
        Rect quad(g.x + img.offset.x * unitsPerPixel, g.baseline + img.offset.y * unitsPerPixel,
                  img.atlasRect.width * unitsPerPixel, img.atlasRect.height * unitsPerPixel);
        const Rect& a = img.atlasRect;
        // The quad's lower edge takes the larger v because atlas rows run downwards.
        mesh.AddQuad(quad, {a.xMin() / aw, a.yMax() / ah}, {a.xMax() / aw, a.yMin() / ah}, c);
    }
}

}  // namespace kestrel::engine
