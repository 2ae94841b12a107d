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
    // The draws of one case's flight, for a case that is not made (nothing draws): the game's
    // one generator then gives the rules the same numbers, drawn or not.
    static void DrawUnmade();

private:
    struct Flight {
        float jitter;
        engine::Vector3 spinAxis;
    };
    static Flight DrawFlight();
};

}  // namespace kestrel
