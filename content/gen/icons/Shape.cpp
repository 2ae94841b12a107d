/*
 * Represents a shape as a function from a point to its signed distance from the edge. The
 * factories build such functions from a few numbers, and the operators and transforms wrap those
 * of existing shapes in a new one. Operands are captured by copy, so a compound shape can outlive
 * its parts. Sampling it runs the whole chain of nested calls, so long unions cost more per point.
 */
#include "content/gen/icons/Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kestrel::content {

using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265358979f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

Shape::Shape(Field f) : field(std::move(f)) {}

Shape Shape::Empty() {
    // Large enough that min() in a union picks the other operand at picture distances.
    return Shape([](Vector2) { return 1e6f; });
}

Shape Shape::Circle(Vector2 centre, float radius) {
    return Shape([=](Vector2 p) { return glm::length(p - centre) - radius; });
}

Shape Shape::Ellipse(Vector2 centre, Vector2 radii) {
    // Distance estimate from the gradient of the implicit form; exact enough for edge shading.
    return Shape([=](Vector2 p) {
        Vector2 q = (p - centre) / radii;
        float k0 = glm::length(q);
        // Brings the unit-circle value back to pixels: with radii (30, 34) and a point 33 right of
        // the centre, k0 is 1.1, k1 is 1.1 / 30 and the result is 3. At the centre k1 is zero,
        // hence the separate answer.
        float k1 = glm::length(q / radii);
        return k1 > 0.f ? k0 * (k0 - 1.f) / k1 : -std::min(radii.x, radii.y);
    });
}

Shape Shape::Box(Vector2 centre, Vector2 halfSize, float cornerRadius) {
    float r = std::min({cornerRadius, halfSize.x, halfSize.y});
    return Shape([=](Vector2 p) {
        // Folds the point into one quadrant, relative to the corner of a box shrunk by r. For
        // halfSize (50, 36), r 8 and a point 60 to the right, q is (18, -28) and the distance 18 -
        // 8 = 10.
        Vector2 q = glm::abs(p - centre) - halfSize + Vector2(r);
        return glm::length(glm::max(q, Vector2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
    });
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float radius) {
    return Shape([=](Vector2 p) {
        Vector2 pa = p - a, ba = b - a;
        float len2 = glm::dot(ba, ba);
        float h = len2 > 0.f ? std::clamp(glm::dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
        return glm::length(pa - ba * h) - radius;
    });
}

Shape Shape::Polygon(std::vector<Vector2> v) {
    // Combining shapes copies their fields, so sharing the corners keeps those copies from
    // duplicating the list.
    auto points = std::make_shared<const std::vector<Vector2>>(std::move(v));
    return Shape([points](Vector2 p) {
        const auto& pts = *points;
        // Also keeps pts[0] and size() - 1 below from running on an empty list.
        if (pts.size() < 3) return 1e6f;
        float d = glm::dot(p - pts[0], p - pts[0]);
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vector2 e = pts[j] - pts[i], w = p - pts[i];
            float len2 = glm::dot(e, e);
            Vector2 b = w - e * (len2 > 0.f ? std::clamp(glm::dot(w, e) / len2, 0.f, 1.f) : 0.f);
            d = std::min(d, glm::dot(b, b));
            // Crossing test for inside, independent of winding.
            bool up = p.y >= pts[i].y, down = p.y < pts[j].y;
            // Equal flags mean the edge spans p.y, counting its lower y but not its upper, so a
            // corner shared by two edges isn't counted twice and level edges never count. The sign
            // of Cross then keeps just the edges to the right of p.
            if (up == down && (Cross(e, w) > 0.f) == up) inside = !inside;
        }
        return inside ? -std::sqrt(d) : std::sqrt(d);
    });
}

Vector2 Shape::OnCircle(Vector2 centre, float radius, float angle) {
    float a = angle * kPi / 180.f;
    return centre + Vector2(std::sin(a), -std::cos(a)) * radius;
}

Shape Shape::Arc(Vector2 centre, float radius, float from, float to, float halfWidth) {
    float span = to - from;
    Vector2 a = OnCircle(centre, radius, from), b = OnCircle(centre, radius, to);
    return Shape([=](Vector2 p) {
        Vector2 d = p - centre;
        float angle = std::atan2(d.x, -d.y) * 180.f / kPi;
        // atan2 yields -180 to 180, so 720 is added to keep fmod's input positive for the usual
        // starts. For an arc from 225 to 320, a point at nine o'clock gives -90, then 405, then
        // 45, which is within the span of 95.
        float offset = std::fmod(angle - from + 720.f, 360.f);
        if (span >= 360.f || offset <= span) return std::abs(glm::length(d) - radius) - halfWidth;
        return std::min(glm::length(p - a), glm::length(p - b)) - halfWidth;
    });
}

Shape Shape::operator|(const Shape& o) const {
    return Shape([a = field, b = o.field](Vector2 p) { return std::min(a(p), b(p)); });
}

Shape Shape::operator&(const Shape& o) const {
    return Shape([a = field, b = o.field](Vector2 p) { return std::max(a(p), b(p)); });
}

Shape Shape::operator-(const Shape& o) const {
    return Shape([a = field, b = o.field](Vector2 p) { return std::max(a(p), -b(p)); });
}

Shape Shape::Grown(float amount) const {
    return Shape([f = field, amount](Vector2 p) { return f(p) - amount; });
}

Shape Shape::Outline(float halfWidth) const {
    return Shape([f = field, halfWidth](Vector2 p) { return std::abs(f(p)) - halfWidth; });
}

Shape Shape::Moved(Vector2 offset) const {
    return Shape([f = field, offset](Vector2 p) { return f(p - offset); });
}

Shape Shape::Rotated(float degrees, Vector2 pivot) const {
    float a = degrees * kPi / 180.f, c = std::cos(a), s = std::sin(a);
    return Shape([f = field, pivot, c, s](Vector2 p) {
        // Sample the unturned shape at the point turned back (y down, so clockwise on screen).
        Vector2 d = p - pivot;
        return f(pivot + Vector2(c * d.x + s * d.y, -s * d.x + c * d.y));
    });
}

Shape Shape::Scaled(float factor, Vector2 pivot) const {
    // The division samples the unscaled shape, and the product turns its distance back into
    // picture pixels. The factor must be positive: zero divides by zero at the pivot and a
    // negative one swaps inside and outside.
    return Shape([f = field, factor, pivot](Vector2 p) { return f(pivot + (p - pivot) / factor) * factor; });
}

Shape Shape::MirroredX(float axisX) const {
    return Shape([f = field, axisX](Vector2 p) { return std::min(f(p), f(Vector2(2.f * axisX - p.x, p.y))); });
}

}  // namespace kestrel::content
