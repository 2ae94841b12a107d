// Whole offline matches played by the autopilot, headless, on every map of both modes: game
// seconds simulated per wall second on one core, and the share of a frame each stage takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "bench/sim/FrameStageClock.h"
#include "engine/core/Engine.h"
#include "tests/support/HeadlessMatch.h"

namespace kestrel {
namespace {

constexpr uint32_t kSeed = 7;

// This thread's processor time: on a shared machine the wall clock also counts other programs.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_WholeMatch(benchmark::State& state, Map map, Team team) {
    for (auto _ : state) {
        bench::FrameStageClock stages;
        test::HeadlessMatch match(map, team, kSeed, [&](engine::Engine& engine) { stages.Install(engine); });
        // The map's load (navigation mesh included) is start-up, not simulation.
        stages.Reset();

        auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        while (match.Step()) {
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double cpu = ThreadCpuSeconds() - cpuStart;
        state.SetIterationTime(wall);

        const double gameSeconds = match.GameSeconds();
        state.counters["game_s"] = gameSeconds;
        state.counters["game_s_per_wall_s"] = gameSeconds / wall;
        state.counters["game_s_per_cpu_s"] = gameSeconds / cpu;
        state.counters["us_per_frame"] = wall / match.Frames() * 1e6;
        state.counters["finished"] = match.Finished() ? 1 : 0;
        const double total = stages.Total();
        for (int s = 0; s < bench::FrameStageClock::kStageCount; ++s)
            state.counters["%" + std::string(bench::FrameStageClock::kNames[s])] =
                100 * stages.Seconds(static_cast<bench::FrameStageClock::Stage>(s)) / total;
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
