/*
 * Times engine frames under three tween loads: endless moves of transforms, endless float tweens,
 * and short delayed calls that are created and used up. Each benchmark installs the TweenService
 * into its own Engine before it makes tweens, then drives everything through Engine::Step at 60
 * frames a second.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace kestrel::engine;

namespace {

// 1,000 running tweens (endless yoyo moves of transforms) advanced by one frame.
void BM_TweenFrame1000(benchmark::State& state) {
    Engine engine;
    TweenService::Install(engine);
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("t" + std::to_string(i));
        // Durations grow by a millisecond per tween, from 1 s to 1.999 s for 1,000 of them, which
        // spreads out their turning points.
        Tweens::Move(go->GetTransform(), Vector3(float(i), 1.f, 2.f), 1.f + 0.001f * float(i))
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // One step before the loop keeps first-frame work out of the timing.
    engine.Step(1.f / 60.f);
    for (auto _ : state) engine.Step(1.f / 60.f);
    state.counters["tweens"] = double(TweenService::Find()->ActiveCount());
}
BENCHMARK(BM_TweenFrame1000)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same count of float tweens without transforms: the service's own cost.
void BM_TweenFrameValues(benchmark::State& state) {
    Engine engine;
    TweenService::Install(engine);
    const int count = int(state.range(0));
    // Sized once and never grown: the tweens' lambdas hold pointers to its elements.
    std::vector<float> values(size_t(count), 0.f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[size_t(i)];
        Tweens::To<float>(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.f, 2.f).SetLoops(-1, LoopType::Yoyo);
    }
    engine.Step(1.f / 60.f);
    for (auto _ : state) engine.Step(1.f / 60.f);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenFrameValues)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Creating and finishing short sequences: the pool reuses its slots.
void BM_DelayedCallChurn(benchmark::State& state) {
    Engine engine;
    TweenService::Install(engine);
    int fired = 0;
    for (auto _ : state) {
        // The 0.01 s delay is shorter than the step of about 0.0167 s that follows each batch.
        for (int i = 0; i < 100; ++i) Tweens::Delayed(0.01f, [&fired] { ++fired; });
        engine.Step(1.f / 60.f);
    }
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DelayedCallChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
