/*
 * Reads a curve by scanning its keys, which must be in ascending time.
 */
#include "game/combat/motion/FeelCurve.h"

namespace kestrel {

float FeelCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        // With keys (0, 0) and (10, -3), time 5 gives u = 0.5 and the value -1.5.
        if (time <= b.time) {
            float span = b.time - a.time;
            float u = span > 0 ? (time - a.time) / span : 1.f;
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

}  // namespace kestrel
