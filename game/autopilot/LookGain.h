#pragma once

#include "engine/core/Math.h"

namespace kestrel {

// How many degrees one unit of the Look action turns the view. The body's sensitivity (and a
// scope's) is not the pilot's business: it learns the gain from what its last look did, as a
// person gets used to a mouse.
class LookGain {
public:
    static constexpr float kInitialGain = 0.05f;
    // A swipe's pixels turn far less than a mouse's units; a closer first guess saves wild turns.
    static constexpr float kInitialTouchGain = 0.005f;

    explicit LookGain(float initial = kInitialGain) : gain(initial) {}

    // The Look value that turns the view by `degrees` (x right, y up).
    engine::Vector2 ToLookValue(const engine::Vector2& degrees) const { return degrees / gain; }
    // `lookX` was injected and the view then turned `yawDegrees` to the right.
    void Observe(float lookX, float yawDegrees);
    float Gain() const { return gain; }

private:
    float gain = kInitialGain;
};

}  // namespace kestrel
