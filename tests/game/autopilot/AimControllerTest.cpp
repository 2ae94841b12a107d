/*
 * Runs the aim controller in a closed loop and the look gain on made-up measurements, with no
 * scene or input device. Where a test runs many frames, the turn the controller returns is added
 * to a View, and the next call gets the resulting direction, so errors would build up as they do
 * in play. The gain tests feed in pairs of look input and resulting turn, then read back the turn
 * per unit.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Math.h"
#include "game/autopilot/AimController.h"
#include "game/autopilot/LookGain.h"

namespace kestrel {
namespace {

using engine::Vector2;
using engine::Vector3;

// A view that turns by exactly what the controller asks.
struct View {
    // Both angles are in degrees. At zero the view faces +z; positive yaw swings it towards +x and
    // positive pitch raises it.
    float yaw = 0, pitch = 0;
    Vector3 Forward() const {
        float y = glm::radians(yaw), p = glm::radians(pitch);
        return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
    }
    void Turn(const Vector2& t) {
        yaw += t.x;
        pitch += t.y;
    }
};

constexpr float kDt = 1.f / 60;

TEST(AimControllerTest, NeverTurnsFasterThanItsBound) {
    AimController::Settings settings;
    AimController aim(1, settings);
    View view;
    struct Case {
        Vector3 point;
    } cases[] = {{{0, 0, -10}}, {{10, 0, 0}}, {{-10, 8, 1}}, {{0, -10, 0.5f}}};
    for (const Case& c : cases) {
        // The view is not turned between cases, so each one starts facing +z and {0, 0, -10} lies
        // directly behind. The bound applies to the combined length of yaw and pitch, not to each
        // axis.
        Vector2 turn = aim.Turn(Vector3(0.f), view.Forward(), c.point, kDt);
        EXPECT_LE(glm::length(turn), settings.maxTurnSpeed * kDt + 1e-4f);
        EXPECT_GT(glm::length(turn), 0.5f * settings.maxTurnSpeed * kDt) << "far targets get the full speed";
    }
}

TEST(AimControllerTest, SettlesOnATargetWithinItsError) {
    AimController::Settings settings;
    AimController aim(2, settings);
    View view;
    Vector3 eye(0.f), target(-12, 3, -20);
    for (int frame = 0; frame < 120; ++frame) view.Turn(aim.Turn(eye, view.Forward(), target, kDt));
    float off = AimController::AngleTo(eye, view.Forward(), target);
    EXPECT_LT(off, settings.errorDegrees * settings.settledError * 1.5f + 0.5f);
    EXPECT_NEAR(AimController::Yaw(view.Forward()), AimController::Yaw(target), 3.f);
}

TEST(AimControllerTest, TheSameSeedAimsTheSameWay) {
    auto run = [](uint64_t seed) {
        AimController aim(seed);
        View view;
        for (int frame = 0; frame < 90; ++frame) view.Turn(aim.Turn(Vector3(0.f), view.Forward(), {5, 1, 9}, kDt));
        return Vector2(view.yaw, view.pitch);
    };
    // Each run builds its own controller and view, so the seed is the only thing that can differ.
    EXPECT_EQ(run(9), run(9));
    EXPECT_NE(run(9), run(10));
}

TEST(LookGainTest, LearnsWhatALookUnitTurns) {
    struct Case {
        float trueGain;
    } cases[] = {{0.05f}, {0.15f}, {0.01f}};
    for (const Case& c : cases) {
        LookGain gain;
        for (int i = 0; i < 20; ++i) {
            Vector2 look = gain.ToLookValue({4, 0});
            // The simulated view answers with the true gain: 10 units at 0.05 report a turn of
            // 0.5.
            gain.Observe(look.x, look.x * c.trueGain);
        }
        EXPECT_NEAR(gain.Gain(), c.trueGain, c.trueGain * 0.01f);
    }
}

TEST(LookGainTest, IgnoresTurnsItDidNotCause) {
    LookGain gain;
    gain.Observe(40, -2);   // the body was turned the other way
    gain.Observe(0, 30);    // turned without a look
    gain.Observe(0.1f, 0);  // too small to tell
    EXPECT_FLOAT_EQ(gain.Gain(), LookGain::kInitialGain);
}

}  // namespace
}  // namespace kestrel
