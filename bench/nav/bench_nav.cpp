// Navigation costs: building an 80 x 80 m level's mesh cold and from the disk cache, path
// queries across it, and one frame of a crowd of bots walking between random points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavigationService.h"

using namespace kestrel::engine;

namespace {

// Walled 80 x 80 m ground with 60 blocks, 6 platforms and their ramps.
NavMeshGeometry Level() {
    // Boxes are given as centre and size: the floor is 1 m thick and centred at y = -0.5, which
    // puts its top at y = 0, where the walls and blocks stand.
    NavMeshGeometry g;
    g.AddBox({0, -0.5f, 0}, {80, 1, 80});
    g.AddBox({40, 2, 0}, {0.5f, 4, 80});
    g.AddBox({-40, 2, 0}, {0.5f, 4, 80});
    g.AddBox({0, 2, 40}, {80, 4, 0.5f});
    g.AddBox({0, 2, -40}, {80, 4, 0.5f});
    // The remainders spread the blocks without a random generator, so each run gets the same
    // level. Centres stay within -35 to 35; i = 1 gives x = 17.3 - 35 = -17.7 and z = 31.7 - 35 =
    // -3.3. With a half width of 1.5 m they leave the rows at z = -37 and 37 free for path ends
    // and bots.
    for (int i = 0; i < 60; ++i)
        g.AddBox({std::fmod(i * 17.3f, 70.f) - 35, 1, std::fmod(i * 31.7f, 70.f) - 35}, {3, 2, 3});
    // The ramps rise 2 m over a run of 6 m, about 18.4 degrees, so the slab is sqrt(2 * 2 + 6 * 6)
    // = sqrt(40) m long. Centred at z = 19 it climbs from z = 16 to 22, the front edge of the
    // platform, whose top is at y = 2. The negative angle lifts the far end.
    float angle = std::atan2(2.f, 6.f);
    for (int i = 0; i < 6; ++i) {
        float x = i * 12.f - 30;
        g.AddBox({x, 1, 25}, {6, 2, 6});
        g.AddBox({x, 0.9f, 19}, {3, 0.2f, std::sqrt(40.f)},
                 math::AngleAxis(-angle * math::kRad2Deg, math::Right));
    }
    return g;
}

std::filesystem::path CacheDir() {
    return std::filesystem::temp_directory_path() / "kestrel-bench-nav";
}

void BM_NavMeshBuildCold(benchmark::State& state) {
    NavMeshGeometry g = Level();
    NavMeshBuilder builder;
    for (auto _ : state) benchmark::DoNotOptimize(builder.Build(g));
    state.SetLabel("80 x 80 m, cell 0.2 m");
}
BENCHMARK(BM_NavMeshBuildCold)->Unit(benchmark::kMillisecond);

void BM_NavMeshLoadFromCache(benchmark::State& state) {
    NavMeshGeometry g = Level();
    // Clears what an earlier run may have left, so that the untimed call below has to build the
    // mesh and the timed ones can find it on disk.
    std::filesystem::remove_all(CacheDir());
    NavMeshCache cache(CacheDir());
    cache.LoadOrBuild(g, {});
    for (auto _ : state) benchmark::DoNotOptimize(cache.LoadOrBuild(g, {}));
    // Tells a true cache reading from one that rebuilt the mesh; it reflects the last call of the
    // loop.
    state.SetLabel(cache.LastLoadedFromCache() ? "from cache" : "NOT from cache");
    std::filesystem::remove_all(CacheDir());
}
BENCHMARK(BM_NavMeshLoadFromCache)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
    auto mesh = NavMeshBuilder().Build(Level());
    NavMeshPath path;
    int i = 0, found = 0;
    for (auto _ : state) {
        ++i;
        // Each query crosses the level from the row z = -37 to the row z = 37. For i = 1 the ends
        // are at x = -30.9 and x = -26.7.
        Vector3 a(std::fmod(i * 7.1f, 76.f) - 38, 0, -37);
        Vector3 b(std::fmod(i * 11.3f, 76.f) - 38, 0, 37);
        found += mesh->CalculatePath(a, b, NavMesh::kAllAreas, path);
    }
    state.SetItemsProcessed(state.iterations());
    // The average per iteration is the share of queries that found a path, 1 when all did.
    state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PathQuery);

// Bots as a match drives them: each walks to a goal, stands there a second, then picks another.
void BM_CrowdFrame(benchmark::State& state) {
    Engine engine;
    NavigationService& nav = NavigationService::Install(engine);
    nav.SetNavMesh(NavMeshBuilder().Build(Level()));
    struct Bot {
        NavMeshAgent* agent;
        int restFrames;
    };
    std::vector<Bot> bots;
    for (int i = 0; i < state.range(0); ++i) {
        auto* go = GameObject::Create("bot");
        go->GetTransform()->SetPosition({i * 7.f - 35, 0, -37});
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetSpeed(4.5f);
        agent->SetRadius(0.4f);
        agent->SetHeight(1.8f);
        // Staggers the first goals so that the path requests don't all fall in one frame: bot 0
        // chooses in frame 1, bot 1 in frame 6, bot 9 in frame 54.
        bots.push_back({agent, i * 6});
    }
    int goals = 0;
    auto frame = [&] {
        for (Bot& bot : bots) {
            NavMeshAgent* a = bot.agent;
            // The rest counter is last in the condition, so it runs down only while the bot has no
            // pending or unfinished path. A bot left without a path therefore also waits out its
            // rest and then tries another goal.
            if (a->PathPending() || (a->HasPath() && !a->Arrived()) || --bot.restFrames > 0) continue;
            bot.restFrames = 60;
            ++goals;
            a->SetDestination({std::fmod(goals * 13.7f, 76.f) - 38, 0, std::fmod(goals * 23.3f, 76.f) - 38});
        }
        engine.Step(1.f / 60);
    };
    for (int warm = 0; warm < 120; ++warm) frame();
    // Drops the goals of the two warm-up seconds, so the rate below covers the timed frames alone.
    // It also restarts the sequence of goal points.
    goals = 0;
    for (auto _ : state) frame();
    // Sixty frames make one game second: 5 goals in 60 iterations give 5 * 60 / 60 = 5 per second.
    state.counters["goals_per_game_s"] = benchmark::Counter(goals * 60.0 / state.iterations());
}
BENCHMARK(BM_CrowdFrame)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
