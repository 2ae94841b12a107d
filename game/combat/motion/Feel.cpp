/*
 * Samples three curves as one vector; the duration is that of the longest, while shorter ones hold
 * their last value.
 */
#include "game/combat/motion/Feel.h"

#include <algorithm>

namespace kestrel {

engine::Vector3 EvaluateCurves(const VectorCurves& curves, float time) {
    return {curves[0].Evaluate(time), curves[1].Evaluate(time), curves[2].Evaluate(time)};
}

float CurvesDuration(const VectorCurves& curves) {
    return std::max({curves[0].Duration(), curves[1].Duration(), curves[2].Duration()});
}

}  // namespace kestrel
