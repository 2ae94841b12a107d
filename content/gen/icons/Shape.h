#pragma once
// A 2-D shape as a signed distance field in picture pixels (x right, y down): negative inside,
// positive outside, so any shape can be filled, stroked or grown with crisp anti-aliased edges.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel::content {

class Shape {
public:
    using Field = std::function<float(engine::Vector2)>;

    explicit Shape(Field field);

    float Distance(engine::Vector2 p) const { return field(p); }

    // Nothing at all; a start for unions built in a loop.
    static Shape Empty();
    static Shape Circle(engine::Vector2 centre, float radius);
    static Shape Ellipse(engine::Vector2 centre, engine::Vector2 radii);
    // `halfSize` from the centre to the edges; corners rounded by `cornerRadius`.
    static Shape Box(engine::Vector2 centre, engine::Vector2 halfSize, float cornerRadius = 0.f);
    // A segment with round ends of `radius`; strokes and limbs.
    static Shape Capsule(engine::Vector2 a, engine::Vector2 b, float radius);
    // A closed polygon in either winding.
    static Shape Polygon(std::vector<engine::Vector2> points);
    // A band of half-width `halfWidth` along a circle, with round ends. Angles in degrees on a
    // clock face: 0 at the top, growing clockwise; `to` may pass 360.
    static Shape Arc(engine::Vector2 centre, float radius, float from, float to, float halfWidth);
    // A point on that clock face.
    static engine::Vector2 OnCircle(engine::Vector2 centre, float radius, float angle);

    Shape operator|(const Shape& other) const;  // union
    Shape operator&(const Shape& other) const;  // intersection
    Shape operator-(const Shape& other) const;  // this without other
    // Edges pushed out by `amount` (negative shrinks); corners round off.
    Shape Grown(float amount) const;
    // A line of half-width `halfWidth` centred on the edge.
    Shape Outline(float halfWidth) const;
    Shape Moved(engine::Vector2 offset) const;
    // Turned clockwise by `degrees` about `pivot`.
    Shape Rotated(float degrees, engine::Vector2 pivot) const;
    // Uniformly scaled about `pivot` (distances scale with it).
    Shape Scaled(float factor, engine::Vector2 pivot) const;
    // This plus its mirror image across the vertical line x = `axisX`.
    Shape MirroredX(float axisX) const;

private:
    Field field;
};

}  // namespace kestrel::content
