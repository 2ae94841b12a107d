// CPU time of the match interface in one frame of an offline classic round on a shipped map:
// laying out every canvas and building and submitting their draw lists, with the round clock
// changing every frame (the layout is redone each time) and, in the busy case, a full kill feed
// and the bomb notice on screen as well.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/draw/Graphic.h"
#include "engine/ui/text/Text.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/hud/bomb/BombInfoManager.h"
#include "game/hud/feed/KillsListManager.h"
#include "game/hud/panels/ClassicModeTopBarManager.h"
#include "game/match/PlayersManager.h"
#include "game/match/UiSpawner.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

void RunHudFrames(benchmark::State& state, bool busy) {
    test::TempDir cache;
    auto engine = std::make_unique<engine::Engine>();
    auto store = engine::KeyValueStore::Open(cache / "prefs.sqlite");
    PrefsManager::SetStore(store.get());
    engine::Random::InitState(1);
    test::MatchWorld::Install(*engine, cache.Path());
    // A phone's screen held sideways.
    engine::UiSystem::Get().SetScreenSize(2400, 1080);
    test::MatchWorld::StartClassic(*engine, Team::CT);

    auto* bar = engine->FindObjectOfType<ClassicModeTopBarManager>();
    if (busy) {
        const auto& records = PlayersManager::Get()->GetPlayersData();
        if (auto* feed = KillsListManager::get())
            for (int i = 0; i < 5; ++i)
                feed->AddInfo(*records[i % records.size()], *records[(i + 5) % records.size()], i % 2);
        if (auto* notice = BombInfoManager::get()) notice->ShowBombProgress(0.5f);
    }
    engine::UiSystem& ui = engine::UiSystem::Get();
    engine::RenderDevice& device = engine->GetService<engine::RenderService>()->Device();
    int remaining = 120;
    size_t commands = 0, vertices = 0;
    for (auto _ : state) {
        if (bar && bar->timeText) bar->timeText->SetText(ClassicModeTopBarManager::FormatTime(remaining));
        remaining = remaining > 0 ? remaining - 1 : 120;
        ui.MarkLayoutDirty();
        const auto& lists = ui.BuildDrawLists();
        commands = vertices = 0;
        for (const auto& list : lists) {
            device.DrawUi(list);
            commands += list.commands.size();
            vertices += list.vertices.size();
        }
        benchmark::DoNotOptimize(lists.data());
    }
    state.counters["graphics"] = static_cast<double>(
        UiSpawner::get()
            ? UiSpawner::get()->GetGameObject()->GetComponentsInChildren<engine::Graphic>().size()
            : 0);
    state.counters["draw_commands"] = static_cast<double>(commands);
    state.counters["vertices"] = static_cast<double>(vertices);
    // A fresh engine is a fresh game: nothing of this one outlives it.
    engine.reset();
}

void BM_ClassicHudFrame(benchmark::State& state) {
    RunHudFrames(state, false);
}
BENCHMARK(BM_ClassicHudFrame)->Unit(benchmark::kMicrosecond);

void BM_ClassicHudFrameBusy(benchmark::State& state) {
    RunHudFrames(state, true);
}
BENCHMARK(BM_ClassicHudFrameBusy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel
