/*
 * Turns an image's settings into quads or a triangle fan. PopulateMesh sets colour and texture,
 * takes the rectangle from DrawRect and passes both to the one Add method that fits the type.
 * Those methods work in fractions of the sprite, which Uv turns into texture coordinates, so
 * position and picture are cut at the same places.
 */
#include "engine/ui/draw/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

namespace {
// Canvas units per sprite pixel at the default density.
float UnitsPerPixel(const Sprite& s) { return Sprite::kDefaultPixelsPerUnit / s.PixelsPerUnit(); }
}  // namespace

// A sprite 64 pixels wide at 200 pixels per unit prefers 64 * 100 / 200 = 32 canvas units.
float Image::PreferredWidth() const { return sprite ? sprite->Size().x * UnitsPerPixel(*sprite) : 0.f; }
float Image::PreferredHeight() const { return sprite ? sprite->Size().y * UnitsPerPixel(*sprite) : 0.f; }

Vector2 Image::Uv(const Vector2& f) const { return sprite ? sprite->UvAt(f) : f; }

// Fits the sprite's aspect inside the rectangle and shares the spare room out by the pivot. A
// square sprite in a 200 x 100 rectangle becomes 100 wide; pivot x 0.5 moves it right by 50, pivot
// x 0 keeps it at the left edge. Empty rectangles and sprites return early, which avoids dividing
// by zero.
Rect Image::DrawRect() const {
    Rect r = GetRectTransform()->LocalRect();
    if (!preserveAspect || !sprite || sprite->Size().x <= 0 || sprite->Size().y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float spriteAspect = sprite->Size().x / sprite->Size().y;
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * GetRectTransform()->Pivot().x, r.y, w, r.height};
    }
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * GetRectTransform()->Pivot().y, r.width, h};
}

void Image::PopulateMesh(UiMeshBuilder& mesh) const {
    Color32 c = mesh.Tinted(DrawColor());
    if (c.a == 0) return;
    mesh.SetTexture(sprite ? sprite->GetTexture() : nullptr);
    Rect r = DrawRect();
    switch (type) {
        case Type::Simple: AddSimple(mesh, r, c); break;
        // Without a sprite border there is nothing to slice, so the image is drawn whole;
        // AddSliced relies on this check and uses the sprite without a null test.
        case Type::Sliced:
            if (sprite && sprite->HasBorder())
                AddSliced(mesh, r, c);
            else
                AddSimple(mesh, r, c);
            break;
        case Type::Filled:
            if (fillAmount <= 0.f) break;
            if (fillMethod == FillMethod::Radial360)
                AddRadialFill(mesh, r, c);
            else
                AddLinearFill(mesh, r, c);
            break;
    }
}

void Image::AddSimple(UiMeshBuilder& mesh, const Rect& r, Color32 c) const {
    mesh.AddQuad(r, Uv({0, 0}), Uv({1, 1}), c);
}

void Image::AddSliced(UiMeshBuilder& mesh, const Rect& r, Color32 c) const {
    Vector2 px = glm::max(sprite->Size(), Vector2(1));
    // Borders wider than the sprite are cut back so that the slices never cross.
    Vector4 b = glm::max(sprite->Border(), Vector4(0));  // left, bottom, right, top in pixels
    // Borders of 30 and 30 on a sprite 40 pixels wide are scaled by 40 / 60 to 20 each, which
    // leaves no middle column.
    if (b.x + b.z > px.x) b *= Vector4(px.x / (b.x + b.z), 1, px.x / (b.x + b.z), 1);
    if (b.y + b.w > px.y) b *= Vector4(1, px.y / (b.y + b.w), 1, px.y / (b.y + b.w));
    float k = UnitsPerPixel(*sprite);
    float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 20 and 20 units in a rectangle 30 wide are scaled by 0.75 to 15 each. Only
        // the drawn size shrinks: the texture cuts below still use the pixel borders, so corners
        // are squeezed, not cropped.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float us[4] = {0, b.x / px.x, 1 - b.z / px.x, 1};
    float vs[4] = {0, b.y / px.y, 1 - b.w / px.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips columns and rows with no extent, such as a missing border or a middle squeezed
            // to nothing.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad(Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Uv({us[i], vs[j]}), Uv({us[i + 1], vs[j + 1]}), c);
        }
}

void Image::AddLinearFill(UiMeshBuilder& mesh, const Rect& r, Color32 c) const {
    Vector2 f0{0, 0}, f1{1, 1};
    int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Origin 1 fills from the right or top, any other value from the left or bottom. An amount of
    // 0.3 from the right gives f0.x = 0.7, so the right 30% of the picture is shown unstretched.
    if (fillOrigin == 1)
        f0[axis] = 1.f - fillAmount;
    else
        f1[axis] = fillAmount;
    Rect part = Rect::MinMax(r.x + f0.x * r.width, r.y + f0.y * r.height, r.x + f1.x * r.width, r.y + f1.y * r.height);
    mesh.AddQuad(part, Uv(f0), Uv(f1), c);
}

// Builds a fan around the centre, with outline points at the start, at each square corner passed
// and at the end. For origin 0, clockwise, amount 0.25, start is -90 and sweep 90; only corner 225
// lies inside, at 45 degrees along. The angles -90, -135 and -180 then give two triangles covering
// the lower-left quarter.
void Image::AddRadialFill(UiMeshBuilder& mesh, const Rect& r, Color32 c) const {
    if (fillAmount >= 1.f) return AddSimple(mesh, r, c);
    // Worked in the square [-1, 1]^2 and stretched onto the rectangle, so a quarter fill covers a
    // quarter of the area whatever the aspect.
    static constexpr float kStartAngle[4] = {-90.f, 0.f, 90.f, 180.f};
    float start = kStartAngle[std::clamp(fillOrigin, 0, 3)];
    float sweep = fillAmount * 360.f;
    // Dividing by the larger component pushes the unit direction out to the square's edge: 45
    // degrees lands on (1, 1).
    auto onSquare = [](float degrees) {
        float a = degrees * math::kDeg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    // The square's corners inside the sweep keep the outline straight.
    float dir = fillClockwise ? -1.f : 1.f;
    std::vector<float> along{0.f};
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
        float rel = math::Repeat((corner - start) * dir, 360.f);
        // Strict bounds keep a corner that coincides with the start or end from being added twice.
        if (rel > 0.f && rel < std::abs(sweep)) along.push_back(rel);
    }
    std::sort(along.begin(), along.end());
    // Added after the sort because it is larger than every value kept above.
    along.push_back(std::abs(sweep));
    std::vector<float> angles;
    for (float rel : along) angles.push_back(start + rel * dir);

    auto toVertex = [&](const Vector2& sq) {
        Vector2 f = (sq + Vector2(1.f)) * 0.5f;
        return mesh.AddVertex({r.x + f.x * r.width, r.y + f.y * r.height}, Uv(f), c);
    };
    uint32_t centre = toVertex({0, 0});
    uint32_t prev = toVertex(onSquare(angles[0]));
    for (size_t i = 1; i < angles.size(); ++i) {
        uint32_t next = toVertex(onSquare(angles[i]));
        mesh.AddTriangle(centre, prev, next);
        prev = next;
    }
}

}  // namespace kestrel::engine
