/*
 * Advances the test's engine by frames or by game time; the 1e-5 s slack absorbs float rounding
 * that would add a frame.
 */
#include "tests/support/EngineTest.h"

namespace kestrel::test {

void EngineTest::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
}

void EngineTest::StepSeconds(float seconds, float dt) {
    float end = engine->GetTime().time + seconds - 1e-5f;
    while (engine->GetTime().time < end) engine->Step(dt);
}

}  // namespace kestrel::test
