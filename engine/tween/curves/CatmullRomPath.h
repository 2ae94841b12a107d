#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {

// A smooth curve through every control point (uniform Catmull-Rom). For constant speed it is
// sampled `samplesPerSegment` times per segment and walked by arc length.
class CatmullRomPath {
public:
    void Build(std::span<const Vector3> controlPoints, int samplesPerSegment, bool closed);
    // `t` in 0..1 along the whole path (clamped; a closed path wraps).
    Vector3 PointAt(float t, bool constantSpeed) const;
    float Length() const { return lengths.empty() ? 0.f : lengths.back(); }
    int SegmentCount() const;
    bool IsClosed() const { return closed; }

private:
    Vector3 Evaluate(int segment, float u) const;
    const Vector3& Point(int i) const;

    std::vector<Vector3> points;
    std::vector<Vector3> samples;
    std::vector<float> lengths;  // arc length at each sample
    bool closed = false;
};

}  // namespace kestrel::engine
