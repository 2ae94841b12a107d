#include "engine/ui/draw/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

void RawImage::PopulateMesh(UiMeshBuilder& mesh) const {
    Color32 c = mesh.Tinted(DrawColor());
    if (c.a == 0) return;
    mesh.SetTexture(texture);
    // Stored rows run top-down, so picture v flips; render targets are already bottom-up.
    bool flip = texture && !texture->IsRenderTarget();
    auto uv = [&](float u, float v) { return Vector2(u, flip ? 1.f - v : v); };
    mesh.AddQuad(GetRectTransform()->LocalRect(), uv(uvRect.xMin(), uvRect.yMin()), uv(uvRect.xMax(), uvRect.yMax()), c);
}

}  // namespace kestrel::engine
