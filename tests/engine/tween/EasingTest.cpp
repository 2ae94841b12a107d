/*
 * Evaluates the easing curves directly at chosen times, with no engine or tween running. Shared
 * rules are checked over lists of curves: fixed end points, and a midpoint of one half for the
 * listed in-out curves. Individual formulas are pinned by known values, and the back and elastic
 * shapes by sampling for overshoot and crossings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/curves/Easing.h"

namespace kestrel::engine {
namespace {

// The list is written by hand, so a curve added to Ease gets its end points checked only once it
// is entered here too.
constexpr Ease kAll[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(int(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.f), 0.f, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(e, 1.f), 1.f, 1e-5f);
    }
}

TEST(EasingTest, InOutCurvesPassThroughTheMiddle) {
    // InOutElastic is not in this list, so its midpoint is not covered here.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce}) {
        SCOPED_TRACE(int(e));
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(EasingTest, KnownMidpoints) {
    // Expected values come from the closed forms. InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125,
    // OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, and InBounce at 0.5 mirrors OutBounce: 1 - 0.765625
    // = 0.234375.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::InExpo, 0.5f, 0.03125f},  {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        // back: 1.70158 overshoot dips below zero at the start
        {Ease::InBack, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EasingTest, BackOvershootGrowsWithItsParameter) {
    float peakDefault = 0, peakThree = 0;
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.f;
        peakDefault = std::max(peakDefault, Easing::Evaluate(Ease::OutBack, t));
        peakThree = std::max(peakThree, Easing::Evaluate(Ease::OutBack, t, 3.f));
    }
    EXPECT_GT(peakDefault, 1.05f);
    EXPECT_GT(peakThree, peakDefault + 0.05f);
    // A larger overshoot dips deeper at the start: 0.09 * (4 * 0.3 - 3) = -0.162 against about
    // -0.080 with the default.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.f), Easing::Evaluate(Ease::InBack, 0.3f));
}

TEST(EasingTest, OutElasticOscillatesAroundTheEnd) {
    int crossings = 0;
    float prev = Easing::Evaluate(Ease::OutElastic, 0.05f) - 1.f;
    for (int i = 2; i <= 100; ++i) {
        // Time is clamped to 1, so from i = 40 onward the samples repeat the end value and add no
        // crossings.
        float d = Easing::Evaluate(Ease::OutElastic, i / 40.f > 1.f ? 1.f : i / 40.f) - 1.f;
        // A sign change counts as a crossing only if the new sample is clearly off the end value,
        // which keeps rounding noise near 1 from inflating the count.
        if ((d > 0) != (prev > 0) && std::fabs(d) > 1e-4f) ++crossings;
        prev = d;
    }
    EXPECT_GE(crossings, 2);
}

}  // namespace
}  // namespace kestrel::engine
