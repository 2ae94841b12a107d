#pragma once

namespace kestrel::engine {

// The Penner set. Unnamed tweens use OutQuad.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Maps the played fraction t (0..1) to the eased fraction. Back and elastic curves leave 0..1 on
// purpose. `overshootOrAmplitude` is the back overshoot (1.70158 when negative) or the elastic
// amplitude (1 when negative); `period` is the elastic period (0.3, or 0.45 for in-out, when 0).
class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;
    static constexpr float kDefaultOvershoot = 1.70158f;

    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = -1.f, float period = 0.f);
};

}  // namespace kestrel::engine
