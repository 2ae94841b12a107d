// Engine overhead: frames with many live components, scene-wide searches by interface.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/time/Coroutine.h"

using namespace kestrel::engine;

namespace {

// This does not derive from Component, so a search by it can only match components that also
// implement it, as Listener does.
struct IListener {
    virtual ~IListener() = default;
    virtual void Hear() = 0;
};

struct Ticker : Component {
    float acc = 0;
    void Update() override { acc += Time::deltaTime(); }
};
struct Physicsy : Component {
    float acc = 0;
    void FixedUpdate() override { acc += 1; }
};
struct Passive : Component {};
struct Listener : Component, IListener {
    int n = 0;
    void Hear() override { ++n; }
};

// 1,000 live components over 250 objects in a small hierarchy: a mix with and without hooks.
void BuildWorld(int components) {
    GameObject* parent = nullptr;
    // Four components go on each object, so 1000 gives 250 objects: i = 0, 5, 10 and so on are
    // roots, and the four after each are its children. A remainder below four is dropped.
    for (int i = 0; i < components / 4; ++i) {
        auto* go = GameObject::Create("o", (i % 5 == 0 || !parent) ? nullptr : parent->GetTransform());
        if (i % 5 == 0) parent = go;
        go->AddComponent<Ticker>();
        go->AddComponent<Physicsy>();
        go->AddComponent<Passive>();
        go->AddComponent<Listener>();
    }
}

void BM_FrameWith1000Components(benchmark::State& state) {
    Engine engine;
    BuildWorld(1000);
    for (auto _ : state) engine.Step(1.f / 60.f);
    state.SetLabel("components=" + std::to_string(engine.ComponentCount()));
}
BENCHMARK(BM_FrameWith1000Components)->Unit(benchmark::kMicrosecond);

void BM_GetAllOver5000Components(benchmark::State& state) {
    Engine engine;
    BuildWorld(5000);
    size_t found = 0;
    for (auto _ : state) {
        // One component in four is a Listener, so 1250 of the 5000 implement the interface.
        auto all = engine.FindObjectsOfType<IListener>(true);
        found = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.SetLabel("found=" + std::to_string(found));
}
BENCHMARK(BM_GetAllOver5000Components)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    Engine engine;
    // Registered once, outside the timing. Each instance is a root with nine children, carrying
    // one Ticker and nine Passive in all.
    engine.GetResources().RegisterTemplate("bench/body", [](GameObject& root) {
        root.AddComponent<Ticker>();
        for (int i = 0; i < 9; ++i) GameObject::Create("part", root.GetTransform())->AddComponent<Passive>();
    });
    for (auto _ : state) {
        GameObject* go = engine.Instantiate("bench/body");
        Destroy(go);
        // The step is timed too, so each pass pays for a whole frame besides the create and
        // destroy.
        engine.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
    Coroutine Loop() {
        // Never finishes. A 0.1 s wait spans about six steps of 1/60 s, and the waiters all start
        // before the first step, so they fall due together: the mean mixes idle frames with ones
        // that resume all thousand.
        for (;;) co_await WaitForSeconds{0.1f};
    }
};

void BM_FrameWith1000Sequences(benchmark::State& state) {
    Engine engine;
    CoroutineService::Install(engine);
    for (int i = 0; i < 1000; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        StartCoroutine(w, w->Loop());
    }
    for (auto _ : state) engine.Step(1.f / 60.f);
}
BENCHMARK(BM_FrameWith1000Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
