#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/draw/UiDrawList.h"

namespace kestrel::engine {

// Text shown at a world position and turned to face the camera (a nickname over a head, a health
// figure). This is the model; the renderer places the mesh from BuildMesh as a billboard at
// WorldPosition() and draws it with the glyph atlas.
class WorldLabel : public Component {
public:
    WorldLabel();
    ~WorldLabel() override;
    // Every label of the current engine, enabled or not: the renderer walks these instead of the
    // scene.
    static const std::vector<WorldLabel*>& All();

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> f) { font = std::move(f); }
    // Height of a line of text in metres.
    float Size() const { return size; }
    void SetSize(float metres) { size = metres; }
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    // Offset from the object's position, in world space (metres).
    const Vector3& Offset() const { return offset; }
    void SetOffset(const Vector3& o) { offset = o; }
    bool Bold() const { return bold; }
    void SetBold(bool b) { bold = b; }

    Vector3 WorldPosition() const;
    // Glyph quads in the label's plane, in metres: +X right and +Y up as seen by the camera, centred
    // on the origin. `pixelsHigh` is how tall a line is on screen, for crisp glyphs.
    void BuildMesh(UiDrawList& out, int pixelsHigh = 32) const;

private:
    std::string text;
    std::shared_ptr<Font> font;
    float size = 0.25f;
    Color color{1, 1, 1, 1};
    Vector3 offset{0, 0, 0};
    bool bold = false;
};

}  // namespace kestrel::engine
