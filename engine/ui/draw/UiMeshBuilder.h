#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/draw/UiDrawList.h"

namespace kestrel::engine {

// Appends triangles to a draw list. Widgets give vertices in their own space (canvas units around
// their pivot); the builder maps them to screen pixels, multiplies in the group alpha and starts a
// new command only when texture or clip change.
class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& list) : list(list) {}

    void SetTransform(const Matrix4x4& localToScreen);
    void SetAlpha(float multiplier) { alpha = multiplier; }
    float Alpha() const { return alpha; }
    // Screen pixels per canvas unit along X of the current transform.
    float PixelsPerUnit() const { return glm::length(axisX); }
    void SetClip(bool enabled, const UiClipRect& rect = {});
    void SetTexture(std::shared_ptr<const Texture> texture, bool alphaTexture = false);

    uint32_t AddVertex(const Vector2& local, const Vector2& uv, Color32 color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A rectangle with uv at its lower-left and upper-right corners.
    void AddQuad(const Rect& r, const Vector2& uvMin, const Vector2& uvMax, Color32 color);
    // Colour with the group alpha applied.
    Color32 Tinted(const Color& c) const;

    UiDrawList& List() { return list; }

private:
    void EnsureCommand();

    UiDrawList& list;
    // The UI plane only needs the 2D part of the transform.
    Vector2 axisX{1, 0}, axisY{0, 1}, origin{0, 0};
    float alpha = 1.f;
    std::shared_ptr<const Texture> texture;
    bool alphaTexture = false;
    bool clipEnabled = false;
    UiClipRect clip;
};

// Anything that adds geometry for its object when the canvas is drawn (graphics, the caret of an
// input field).
class IUiDrawable {
public:
    virtual ~IUiDrawable() = default;
    virtual void Draw(UiMeshBuilder& mesh) const = 0;
};

}  // namespace kestrel::engine
