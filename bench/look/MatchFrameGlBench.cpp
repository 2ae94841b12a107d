// A classic round on a shipped map drawn through GL at the Low, Medium and High graphics levels
// (0, 2, 5): the main thread's CPU time per frame and the GPU's time for the same frame (a
// GL_TIME_ELAPSED query around it). Run under `xvfb-run -a -s "-screen 0 1334x750x24"`; without a
// display the GL cases are skipped. Per-frame figures are medians over 300 frames of one match.
// Also the map scene's build time, cold and warm.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "apps/kestrel/AppOptions.h"
#include "apps/kestrel/Presentation.h"
#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/Character.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The median frame: one frame slowed by another process on the shared host moves it little.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

struct GlMatch {
    test::TempDir cache;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::KeyValueStore> store;
    std::string error;

    bool Open(int quality) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        engine = std::make_unique<engine::Engine>();
        store = engine::KeyValueStore::Open(cache / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
        engine::Random::InitState(1);
        app::AppOptions options;
        options.width = 1334;
        options.height = 750;
        options.screenshot = "unused.png";  // the offscreen driver, no vsync
        if (!app::InstallPresentation(*engine, options, error)) return false;
        engine->GetService<engine::RenderService>()->KeepFrame(-1);  // no read-back
        engine::QualitySettings::SetLevel(quality);
        test::MatchWorld::Install(*engine, cache.Path());
        test::MatchWorld::StandingBots(*engine);
        return true;
    }
    ~GlMatch() {
        if (engine) {
            engine::Engine::Scope scope(*engine);
            app::ShutdownPresentation();
        }
        engine.reset();
    }
};

// With BENCH_LOOK_SHOTS=DIR set, the frame after the timed ones is saved as
// DIR/<map>-level<N>.png, and Mirage is started too for a second picture: the same scenes the
// figures come from, to compare before and after a change.
void SaveShot(engine::Engine& engine, Map map, int level) {
    const char* dir = std::getenv("BENCH_LOOK_SHOTS");
    if (!dir) return;
    auto* render = engine.GetService<engine::RenderService>();
    render->KeepFrame(0);
    engine.Step(1.f / 60);
    std::string error;
    std::string path = std::string(dir) + "/" + MapsManager::GetMapId(map) + "-level" + std::to_string(level) + ".png";
    if (!render->SaveKeptFrame(path, error)) std::fprintf(stderr, "%s\n", error.c_str());
    render->KeepFrame(-1);
}

void SaveShots(engine::Engine& engine, int level) {
    if (!std::getenv("BENCH_LOOK_SHOTS")) return;
    SaveShot(engine, Map::Dust, level);
    test::MatchWorld::StartClassic(engine, Team::CT, Map::Mirage);
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);
    SaveShot(engine, Map::Mirage, level);
}

void BM_ClassicFrameGl(benchmark::State& state) {
    GlMatch match;
    if (!match.Open(int(state.range(0)))) {
        state.SkipWithError(match.error.c_str());
        return;
    }
    engine::Engine& engine = *match.engine;
    test::MatchWorld::StartClassic(engine, Team::CT, Map::Dust);
    auto* rules = engine.FindObjectOfType<BotsClassicRoundManager>();
    for (int i = 0; i < 30; ++i) engine.Step(1.f / 60);  // uploads and caches
    unsigned query = 0;
    glGenQueries(1, &query);
    std::vector<double> cpu, gpu;
    cpu.reserve(size_t(state.max_iterations));
    gpu.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        double start = ThreadCpuSeconds();
        glBeginQuery(GL_TIME_ELAPSED, query);
        engine.Step(1.f / 60);
        glEndQuery(GL_TIME_ELAPSED);
        cpu.push_back(ThreadCpuSeconds() - start);
        GLuint64 ns = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &ns);  // waits for the frame's GPU work
        gpu.push_back(double(ns) * 1e-9);
        if (rules) rules->remainingTime = BotsClassicRoundManager::kRoundTime;
    }
    glDeleteQueries(1, &query);
    state.counters["main_cpu_ms"] = Median(cpu) * 1e3;
    state.counters["main_cpu_mean_ms"] = Mean(cpu) * 1e3;
    state.counters["gpu_ms"] = Median(gpu) * 1e3;
    state.counters["bodies"] = double(engine.FindObjectsOfType<CharacterBehaviour>().size());
    const engine::FrameStats& stats = engine.GetService<engine::RenderService>()->Stats();
    state.counters["triangles"] = stats.triangles;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mesh_draws"] = stats.meshDraws;
    state.counters["shadow_draws"] = stats.shadowDraws;
    state.counters["ui_draws"] = stats.uiDraws;
    SaveShots(engine, int(state.range(0)));
}
// A fixed run of frames in one match: left to pick its own count, the library opens the match
// again for each trial and the slow levels were timed over a handful of frames.
BENCHMARK(BM_ClassicFrameGl)
    ->Arg(0)
    ->Arg(2)
    ->Arg(5)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The map's scene from the load request to its first frame: cold (first map of the process,
// navigation mesh from the cache folder) and warm (the same map again).
void BM_MapLoadGl(benchmark::State& state) {
    GlMatch match;
    if (!match.Open(5)) {
        state.SkipWithError(match.error.c_str());
        return;
    }
    engine::Engine& engine = *match.engine;
    double first = -1, later = 0;
    int64_t loads = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.LoadSceneNow(MapsManager::GetSceneIndexOfMap(Map::Dust));
        engine.Step(1.f / 60);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (first < 0)
            first = s;
        else
            later += s, ++loads;
    }
    state.counters["cold_ms"] = first * 1e3;
    state.counters["warm_ms"] = loads ? later / double(loads) * 1e3 : first * 1e3;
}
BENCHMARK(BM_MapLoadGl)->Iterations(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kestrel
