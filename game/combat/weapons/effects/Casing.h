#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel {

// A spent case thrown out of the ejection port: up and to the right, spinning, gone after a while.
class Casing : public engine::Behaviour {
public:
    // Cases lie on a layer of their own and pass through each other: a long burst leaves dozens.
    static constexpr int kLayer = 9;

    engine::Vector2 ejectSpeed{1.2f, 2.2f};  // sideways, upwards (m/s)
    float spin = 20;                         // radians per second
    float lifetime = 2;

    void Awake() override;
};

}  // namespace kestrel
