// The cost of one analytics event on the game's thread: through the facade into the file's
// buffer, with its share of the batched writes to disk, and with the disk never reached.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsFile.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    fs::path dir = fs::temp_directory_path() / ("kestrel_analytics_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void RunEvents(benchmark::State& state, size_t batch) {
    const fs::path dir = FreshFolder();
    {
        engine::Engine engine;
        AnalyticsFile file(dir, AnalyticsFile::kDefaultSizeLimit, batch);
        Analytics::SetSink(&file);
        Analytics::Init();
        for (auto _ : state) Analytics::LogGameStart({GameMode::Classic, 8, Map::Dust, Team::T, false});
        Analytics::SetSink(nullptr);
    }
    fs::remove_all(dir);
}

void BM_AnalyticsEventIntoTheFile(benchmark::State& state) {
    RunEvents(state, AnalyticsFile::kDefaultBatch);
}
BENCHMARK(BM_AnalyticsEventIntoTheFile);

// A batch that never fills within a run: the game thread's part alone.
void BM_AnalyticsEventBufferedOnly(benchmark::State& state) {
    RunEvents(state, size_t(1) << 30);
}
BENCHMARK(BM_AnalyticsEventBufferedOnly)->Iterations(200000);

}  // namespace
}  // namespace kestrel
