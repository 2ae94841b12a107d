/*
 * Turns control points into a smooth curve and a table of samples, each with the distance
 * travelled so far. Build fills `samples` and `lengths` side by side, so they have the same size
 * and the lengths never decrease, which the binary search in PointAt needs. Constant speed reads
 * this table; otherwise PointAt evaluates the cubic directly. Before Build, PointAt returns the
 * zero vector.
 */
#include "engine/tween/curves/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace kestrel::engine {

void CatmullRomPath::Build(std::span<const Vector3> controlPoints, int samplesPerSegment, bool closedPath) {
    points.assign(controlPoints.begin(), controlPoints.end());
    // Closing takes at least three points; with fewer the path stays open.
    closed = closedPath && points.size() > 2;
    samples.clear();
    lengths.clear();
    int segments = SegmentCount();
    if (segments == 0) {
        if (!points.empty()) {
            samples.push_back(points.front());
            lengths.push_back(0.f);
        }
        return;
    }
    int perSegment = std::max(1, samplesPerSegment);
    samples.reserve(size_t(segments) * perSegment + 1);
    lengths.reserve(samples.capacity());
    samples.push_back(points.front());
    lengths.push_back(0.f);
    for (int s = 0; s < segments; ++s) {
        // Starts at 1 because a segment's first point is already stored as the last sample before
        // it: 3 segments of 10 give 31 samples.
        for (int k = 1; k <= perSegment; ++k) {
            Vector3 p = Evaluate(s, float(k) / float(perSegment));
            lengths.push_back(lengths.back() + glm::length(p - samples.back()));
            samples.push_back(p);
        }
    }
}

int CatmullRomPath::SegmentCount() const {
    if (points.size() < 2) return 0;
    return closed ? int(points.size()) : int(points.size()) - 1;
}

// Supplies the neighbours Evaluate needs past the ends. With 4 points, index -1 is point 3 on a
// closed path and point 0 on an open one.
const Vector3& CatmullRomPath::Point(int i) const {
    int n = int(points.size());
    if (closed) return points[size_t(((i % n) + n) % n)];
    return points[size_t(std::clamp(i, 0, n - 1))];
}

// Gives exactly the curve between two control points: u = 0 yields p1 and u = 1 yields p2.
Vector3 CatmullRomPath::Evaluate(int segment, float u) const {
    const Vector3& p0 = Point(segment - 1);
    const Vector3& p1 = Point(segment);
    const Vector3& p2 = Point(segment + 1);
    const Vector3& p3 = Point(segment + 2);
    float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

Vector3 CatmullRomPath::PointAt(float t, bool constantSpeed) const {
    if (samples.empty()) return Vector3(0.f);
    int segments = SegmentCount();
    if (segments == 0) return samples.front();
    t = closed ? t - std::floor(t) : std::clamp(t, 0.f, 1.f);
    if (!constantSpeed || Length() <= 0.f) {
        float f = t * float(segments);
        // At t = 1 an open path would land one past the last segment; the min keeps it there with
        // u = 1.
        int s = std::min(int(f), segments - 1);
        return Evaluate(s, f - float(s));
    }
    float d = t * Length();
    // Finds the first sample at or beyond d. With lengths 0, 2, 6 and d = 3 that is index 2, a
    // quarter of the way from sample 1.
    auto it = std::lower_bound(lengths.begin(), lengths.end(), d);
    if (it == lengths.begin()) return samples.front();
    if (it == lengths.end()) return samples.back();
    size_t i = size_t(it - lengths.begin());
    float span = lengths[i] - lengths[i - 1];
    float k = span > 0.f ? (d - lengths[i - 1]) / span : 0.f;
    return glm::mix(samples[i - 1], samples[i], k);
}

}  // namespace kestrel::engine
