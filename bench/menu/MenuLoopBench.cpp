// The menus' cost: one menu frame (headless, and with every canvas laid out and drawn again), the
// way from a tap on a map to the match's first frame and from the match's end to the results'
// first frame (cold: the first time in a fresh process and data folder; warm: again), and the
// menu pilot's whole loop (menu, match, results, back) in game seconds per processor second.
#include <benchmark/benchmark.h>

#include "bench/menu/MenuWorld.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/render/RenderService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"
#include "game/autopilot/AutopilotService.h"
#include "game/autopilot/menu/MenuPilot.h"
#include "game/autopilot/menu/ScreenFinger.h"
#include "game/catalogue/MapsManager.h"
#include "game/match/LoadingManager.h"
#include "game/profile/PrefsManager.h"
#include "game/world/pictures/MapPictures.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

void BM_MenuFrame(benchmark::State& state, bool layOut) {
    MenuWorld world;
    engine::Engine::Scope current(*world.engine);
    engine::UiSystem& ui = engine::UiSystem::Get();
    engine::RenderDevice& device = world.engine->GetService<engine::RenderService>()->Device();
    for (auto _ : state) {
        world.engine->Step(kFrame);
        if (layOut) {
            ui.MarkLayoutDirty();
            for (const auto& list : ui.BuildDrawLists()) device.DrawUi(list);
        }
    }
}
BENCHMARK_CAPTURE(BM_MenuFrame, headless, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuFrame, laid_out_every_frame, true)->Unit(benchmark::kMicrosecond);

// From the tap on a map (the menu already on the map list) to the match's first frame, then from
// the rules' call for the results to the results' first frame; twice in one process.
void BM_IntoAMatchAndOut(benchmark::State& state, Map map) {
    for (auto _ : state) {
        MenuWorld world;
        engine::Engine::Scope current(*world.engine);
        const int matchScene = MapsManager::GetSceneIndexOfMap(map);
        const int results = MapsManager::GetSceneIndexOfMap(Map::Result);
        for (const char* pass : {"cold", "warm"}) {
            std::string p = pass;
            for (const char* name : {"MenuTapDetector", "SingleButton", "TeamCTButton"}) world.Tap(name);
            world.Frames(60);
            const double cpu0 = ThreadCpuSeconds();
            const float game0 = world.engine->GetTime().time;
            if (!world.Tap("MapItem_" + MapsManager::GetMapId(map))) state.SkipWithError("no map item");
            SceneClock::Load in = world.StepUntilLoaded(matchScene);
            state.counters[p + "_tap_to_match_cpu_ms"] = (ThreadCpuSeconds() - cpu0) * 1e3;
            state.counters[p + "_tap_to_match_game_s"] = world.engine->GetTime().time - game0;
            (void)in;
            world.Frames(60);
            const double cpu1 = ThreadCpuSeconds();
            const float game1 = world.engine->GetTime().time;
            LoadingManager::get()->LoadScene(Map::Result);
            world.StepUntilLoaded(results);
            state.counters[p + "_end_to_results_cpu_ms"] = (ThreadCpuSeconds() - cpu1) * 1e3;
            state.counters[p + "_end_to_results_game_s"] = world.engine->GetTime().time - game1;
            LoadingManager::get()->LoadScene(Map::Menu);
            world.StepUntilLoaded(0);
            world.Frames(120);
        }
    }
}
BENCHMARK_CAPTURE(BM_IntoAMatchAndOut, desert_2, Map::Dust)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IntoAMatchAndOut, overkill, Map::Overkill)->Iterations(1)->Unit(benchmark::kMillisecond);

// The menu pilot's loop, matches drawn from the seed: game seconds per processor second, the
// menus and results included.
void BM_MenuPilotLoop(benchmark::State& state) {
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MenuWorld world;
        engine::Engine::Scope current(*world.engine);
        AutopilotService::Install(*world.engine, AutopilotMode::Desktop, 11);
        MenuPilot& pilot = MenuPilot::Install(*world.engine, matches, 11);
        const double cpu0 = ThreadCpuSeconds();
        const float game0 = world.engine->GetTime().time;
        for (int i = 0; i < 2000000 && !pilot.Done(); ++i) world.engine->Step(kFrame);
        const double cpu = ThreadCpuSeconds() - cpu0;
        const double game = world.engine->GetTime().time - game0;
        state.counters["matches"] = pilot.MatchesPlayed();
        state.counters["game_s_per_match"] = game / matches;
        state.counters["game_s_per_cpu_s"] = game / cpu;
        state.counters["done"] = pilot.Done() ? 1 : 0;
    }
}
BENCHMARK(BM_MenuPilotLoop)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kestrel

