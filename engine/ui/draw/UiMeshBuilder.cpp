/*
 * Appends vertices and indices to a draw list and groups them into commands. The setters only
 * store state: the transform is applied as each vertex is added, while texture and clip take
 * effect when triangles are added. Callers therefore set state first, then add geometry. Group
 * alpha reaches a colour only through Tinted.
 */
#include "engine/ui/draw/UiMeshBuilder.h"

#include <cmath>

namespace kestrel::engine {

// A disabled clip is reset to an empty rectangle, so no old values end up in commands.
void UiMeshBuilder::SetClip(bool enabled, const UiClipRect& rect) {
    clipEnabled = enabled;
    clip = enabled ? rect : UiClipRect{};
}

void UiMeshBuilder::SetTexture(std::shared_ptr<const Texture> t, bool alphaOnly) {
    texture = std::move(t);
    alphaTexture = texture && alphaOnly;
}

Color32 UiMeshBuilder::Tinted(const Color& c) const { return Color32::From({c.r, c.g, c.b, c.a * alpha}); }

// Matrices are indexed by column: 0 and 1 hold the X and Y axes, 3 the translation.
void UiMeshBuilder::SetTransform(const Matrix4x4& m) {
    axisX = {m[0][0], m[0][1]};
    axisY = {m[1][0], m[1][1]};
    origin = {m[3][0], m[3][1]};
}

// The returned index counts from the start of the whole list, not of the current command.
uint32_t UiMeshBuilder::AddVertex(const Vector2& local, const Vector2& uv, Color32 color) {
    list.vertices.push_back({origin + axisX * local.x + axisY * local.y, uv, color});
    return static_cast<uint32_t>(list.vertices.size() - 1);
}

// Must run just before indices are appended, as a new command starts at the current end of the
// index list. Only the last command is compared, which keeps the drawing order: textures A, A, B,
// A give three commands, not two.
void UiMeshBuilder::EnsureCommand() {
    if (!list.commands.empty()) {
        UiDrawCommand& last = list.commands.back();
        if (last.texture == texture && last.alphaTexture == alphaTexture && last.clipEnabled == clipEnabled &&
            (!clipEnabled || last.clip == clip))
            return;
        if (last.indexCount == 0) list.commands.pop_back();
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.alphaTexture = alphaTexture;
    cmd.clipEnabled = clipEnabled;
    cmd.clip = clip;
    cmd.indexOffset = static_cast<uint32_t>(list.indices.size());
    list.commands.push_back(std::move(cmd));
}

void UiMeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    EnsureCommand();
    list.indices.insert(list.indices.end(), {a, b, c});
    list.commands.back().indexCount += 3;
}

// Four corners, from lower-left clockwise, form two triangles that share the diagonal from a to c.
void UiMeshBuilder::AddQuad(const Rect& r, const Vector2& uvMin, const Vector2& uvMax, Color32 color) {
    uint32_t a = AddVertex({r.xMin(), r.yMin()}, uvMin, color);
    uint32_t b = AddVertex({r.xMin(), r.yMax()}, {uvMin.x, uvMax.y}, color);
    uint32_t c = AddVertex({r.xMax(), r.yMax()}, uvMax, color);
    uint32_t d = AddVertex({r.xMax(), r.yMin()}, {uvMax.x, uvMin.y}, color);
    EnsureCommand();
    list.indices.insert(list.indices.end(), {a, b, c, a, c, d});
    list.commands.back().indexCount += 6;
}

}  // namespace kestrel::engine
