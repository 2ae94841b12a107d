// The foundation's costs that scale with the scene: event fan-out and state holders walk every
// component on each call; singletons count their class on creation; the rank rebuild at start-up.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnCoinsUpdate.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/ProgressionContent.h"
#include "game/progression/RankManager.h"
#include "game/progression/XpManager.h"
#include "game/progression/XpManagerHolder.h"

using namespace kestrel;
using engine::GameObject;

namespace {

struct Passive : engine::Component {};
// The handler only counts, so the timing reflects the cost of reaching the listeners rather than
// work done in them.
struct MenuPanel : engine::Component, IOnMenuStateListener {
    int heard = 0;
    void OnMenuStateChanged(MenuState) override { ++heard; }
};
struct Radar : SceneSingleton<Radar> {};

// `components` live components, of which `listeners` listen to the menu state.
std::unique_ptr<engine::Engine> World(int components, int listeners) {
    auto e = std::make_unique<engine::Engine>();
    e->RegisterScene(0, "bench", [](engine::Scene&) {});
    // The empty scene is loaded before any object is created, so the loop below fills a world that
    // already has a current scene.
    e->LoadSceneNow(0);
    for (int i = 0; i < components; ++i) {
        GameObject* go = GameObject::Create("o");
        // Listeners come first and replace passive components rather than adding to them: 1000
        // with 20 gives 20 MenuPanel and 980 Passive, one per object.
        if (i < listeners)
            go->AddComponent<MenuPanel>();
        else
            go->AddComponent<Passive>();
    }
    return e;
}

void BM_MenuStateUpdate(benchmark::State& state) {
    // The loop never names the engine, but this pointer owns the world being walked and has to
    // live until the loop ends.
    auto e = World(static_cast<int>(state.range(0)), 20);
    for (auto _ : state) MenuStateManager::UpdateState(MenuState::Main);
    state.SetItemsProcessed(state.iterations());
    state.counters["components"] = static_cast<double>(state.range(0));
}
// The listener count stays at 20 while the world grows fiftyfold, so any rise in time comes from
// the components walked past.
BENCHMARK(BM_MenuStateUpdate)->Arg(1000)->Arg(10000)->Arg(50000);

void BM_GetAll(benchmark::State& state) {
    auto e = World(static_cast<int>(state.range(0)), 20);
    for (auto _ : state) benchmark::DoNotOptimize(Util::GetAll<IOnMenuStateListener>());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetAll)->Arg(1000)->Arg(10000);

void BM_SingletonCreateAndDestroy(benchmark::State& state) {
    auto e = World(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        GameObject* go = GameObject::Create("radar");
        benchmark::DoNotOptimize(go->AddComponent<Radar>());
        engine::Destroy(go);
        // Part of the timing, so the figure includes a frame over the whole passive world, not
        // just the singleton's own creation.
        e->Step(1.f / 60.f);
    }
}
BENCHMARK(BM_SingletonCreateAndDestroy)->Arg(1000)->Arg(10000);

void BM_RankRebuild(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "kestrel-bench-rank";
    auto store = engine::KeyValueStore::Open(dir / "prefs.sqlite");
    auto e = World(0, 0);
    // Only a raw pointer is handed over; the local unique_ptr keeps ownership, so the store must
    // stay open while the engine runs.
    PrefsManager::SetStore(store.get());
    ProgressionContent::Register(e->GetResources());
    GameObject* holder = GameObject::Create("XpManagerHolder");
    holder->AddComponent<XpManager>();
    holder->AddComponent<XpManagerHolder>();
    store->SetInt(PrefsManager::kPlayerScore, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // CheckScore may leave a higher level behind. Going back to 1 makes each pass repeat the
        // same climb for the stored score.
        RankManager::Get().level = 1;
        RankManager::CheckScore();
        benchmark::DoNotOptimize(RankManager::Get().level);
    }
    // The order matters: the engine goes while its store is still open, and the store closes
    // before its folder is deleted.
    e.reset();
    store.reset();
    std::filesystem::remove_all(dir);
}
// The largest score still fits a 32-bit int, whose limit is 2147483647.
BENCHMARK(BM_RankRebuild)->Arg(0)->Arg(100000)->Arg(2000000000);

}  // namespace
