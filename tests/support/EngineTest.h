#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "tests/support/TempDir.h"

namespace kestrel::test {

// A fresh engine per test, stepped on the simulated clock.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override { engine = std::make_unique<engine::Engine>(); }
    void TearDown() override { engine.reset(); }

    void StepFrames(int n, float dt = kFrame);
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(float seconds, float dt = kFrame);

    std::unique_ptr<engine::Engine> engine;
    TempDir dataDir;
};

}  // namespace kestrel::test
