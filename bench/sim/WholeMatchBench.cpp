// Whole offline matches played by the autopilot, headless, on every map of both modes: game
// seconds simulated per wall second on one core, and the share of a frame each stage takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "bench/sim/FrameStageClock.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"
#include "engine/render/UiSources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/autopilot/AutopilotService.h"
#include "game/autopilot/results/MatchResultsRecorder.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/match/RoundManager.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

constexpr float kFrame = 1.f / 60;
constexpr uint32_t kSeed = 7;
// A match that runs this long is stuck; the figure then says so.
constexpr float kGameSecondsCap = 3000;

// This thread's processor time: on a shared machine the wall clock also counts other programs.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_WholeMatch(benchmark::State& state, Map map, Team team) {
    const GameMode mode = MapsManager::GetMapGameMode(map);
    for (auto _ : state) {
        test::TempDir dir;
        auto engine = std::make_unique<engine::Engine>();
        auto store = engine::KeyValueStore::Open(dir / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
        engine::Random::InitState(kSeed);
        test::MatchWorld::Install(*engine, dir.Path());
        // Wired as the game binary wires them, so the figure includes the interface's layout and
        // drawing and the world labels.
        auto* render = engine->GetService<engine::RenderService>();
        render->SetUiSource(engine::UiSources::Canvases);
        render->SetWorldLabelSource(engine::UiSources::WorldLabels);
        AutopilotService::Install(*engine, AutopilotMode::Desktop, kSeed);
        auto* results = engine->AddService(std::make_unique<MatchResultsRecorder>(
            dir / "results.json", MatchFacts{MapsManager::GetMapId(map), mode, kSeed, 0}));
        bench::FrameStageClock stages;
        stages.Install(*engine);

        GameInfo::Get().isMp = false;
        GameInfo::Get().gameMode = mode;
        GameInfo::Get().playerTeam = team;
        GameInfo::Get().map = map;
        // The map's load (navigation mesh included) is start-up, not simulation.
        engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
        stages.Reset();

        auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        int frames = 0;
        const float begin = engine->GetTime().time;
        while (!results->Finished() && engine->GetTime().time - begin < kGameSecondsCap) {
            engine->Step(kFrame);
            ++frames;
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double cpu = ThreadCpuSeconds() - cpuStart;
        state.SetIterationTime(wall);

        double gameSeconds = results->Document() ? results->Document()->facts.gameSeconds : 0;
        state.counters["game_s"] = gameSeconds;
        state.counters["game_s_per_wall_s"] = gameSeconds / wall;
        state.counters["game_s_per_cpu_s"] = gameSeconds / cpu;
        state.counters["us_per_frame"] = wall / frames * 1e6;
        state.counters["finished"] = results->Finished() ? 1 : 0;
        const double total = stages.Total();
        for (int s = 0; s < bench::FrameStageClock::kStageCount; ++s)
            state.counters["%" + std::string(bench::FrameStageClock::kNames[s])] =
                100 * stages.Seconds(static_cast<bench::FrameStageClock::Stage>(s)) / total;

        // A fresh engine is a fresh game: nothing of this one outlives it.

        engine.reset();
    }
}

#define KESTREL_MATCH_BENCH(name, map, team)                                                              \
    BENCHMARK_CAPTURE(BM_WholeMatch, name, map, team)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond)

KESTREL_MATCH_BENCH(classic_skyscraper, Map::Skyscraper, Team::T);
KESTREL_MATCH_BENCH(classic_train_station, Map::TrainStation, Team::T);
KESTREL_MATCH_BENCH(classic_desert_2, Map::Dust, Team::T);
KESTREL_MATCH_BENCH(classic_fury, Map::Inferno, Team::T);
KESTREL_MATCH_BENCH(classic_desert_city, Map::Mirage, Team::T);
KESTREL_MATCH_BENCH(gungame_overkill, Map::Overkill, Team::CT);
KESTREL_MATCH_BENCH(gungame_tram_depot, Map::TramDepot, Team::CT);
KESTREL_MATCH_BENCH(gungame_trix, Map::Trix, Team::CT);
KESTREL_MATCH_BENCH(gungame_3000, Map::_3000, Team::CT);

}  // namespace
}  // namespace kestrel
