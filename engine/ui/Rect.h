/*
 * Holds a rectangle as corner and size and derives the other edges from them on request, so no
 * stored values can disagree. MinMax converts from edges, and Intersect uses it to build its
 * result.
 */
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace kestrel::engine {

// An axis-aligned rectangle: position of its lower-left corner and its size (+Y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Position() const { return {x, y}; }

    // All four edges count as inside, so two rectangles that share an edge both contain the points
    // on it.
    bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely touch do not overlap.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // The common part; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        // The far edge is held at or beyond the near one. For 0..10 and 20..30, x0 is 20 and x1 is
        // max(20, 10) = 20, so the width is 0, not -10.
        float x1 = std::max(x0, std::min(xMax(), o.xMax())), y1 = std::max(y0, std::min(yMax(), o.yMax()));
        return MinMax(x0, y0, x1, y1);
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace kestrel::engine
