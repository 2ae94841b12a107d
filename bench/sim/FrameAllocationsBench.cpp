// Heap allocations in steady-state frames of a whole offline match: after the first half minute
// (spawns, first paths, first shots), counted over the next minute of play.
#include <benchmark/benchmark.h>

#include "bench/sim/AllocationCounter.h"
#include "tests/support/HeadlessMatch.h"

namespace kestrel {
namespace {

constexpr uint32_t kSeed = 7;
constexpr int kWarmUpFrames = 30 * 60;
constexpr int kCountedFrames = 60 * 60;

void BM_FrameAllocations(benchmark::State& state, Map map, Team team) {
    for (auto _ : state) {
        test::HeadlessMatch match(map, team, kSeed);
        for (int i = 0; i < kWarmUpFrames && match.Step(); ++i) {
        }
        const uint64_t before = bench::AllocationCounter::Count();
        int frames = 0;
        while (frames < kCountedFrames && match.Step()) ++frames;
        const uint64_t made = bench::AllocationCounter::Count() - before;
        state.counters["frames"] = frames;
        state.counters["allocs_per_frame"] = frames ? double(made) / frames : 0;
    }
}

BENCHMARK_CAPTURE(BM_FrameAllocations, classic_desert_2, Map::Dust, Team::T)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_FrameAllocations, gungame_overkill, Map::Overkill, Team::CT)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace kestrel
