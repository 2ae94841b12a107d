#pragma once

#include "engine/core/Math.h"

namespace kestrel::engine {

// An axis-aligned box given by its centre and half size.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.f; }
    bool Contains(const Vector3& p) const;
    void Encapsulate(const Vector3& p);
    void Encapsulate(const Bounds& b);
    // The bounds of this box after `m` (a box around the eight transformed corners).
    Bounds Transformed(const Matrix4x4& m) const;
};

}  // namespace kestrel::engine
