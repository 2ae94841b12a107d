// Map loading costs: reading a map file, judging it, building its navigation mesh (cold and from
// the disk cache), checking its paths, building its scene and drawing its menu picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "game/world/MapLibrary.h"
#include "game/world/MapNavigation.h"
#include "game/world/MapParser.h"
#include "game/world/MapSceneLoader.h"
#include "game/world/MapValidator.h"
#include "game/world/pictures/MapPictureRenderer.h"
#include "game/world/pictures/MapPictures.h"

namespace {

using namespace kestrel::world;

const std::filesystem::path kMaps = std::filesystem::path(KESTREL_SOURCE_DIR) / "content" / "maps";

// A file that cannot be opened gives an empty string, with no error raised here.
std::string ReadMapText(const char* id) {
    std::ifstream in(kMaps / (std::string(id) + ".json"));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The library is loaded on the first call and kept until the program ends, so the returned
// reference stays valid. The id must belong to a map in the folder, as the result of Find is
// dereferenced directly. Callers fetch their map before the timed loop, which keeps that first
// load out of the results.
const MapDefinition& Map(const char* id) {
    static const MapLibrary library = MapLibrary::LoadFolder(kMaps);
    return *library.Find(id);
}

void BM_ParseMap(benchmark::State& state) {
    std::string text = ReadMapText("train_station");
    for (auto _ : state) benchmark::DoNotOptimize(MapParser::ParseText(text, "train_station.json"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMap)->Unit(benchmark::kMicrosecond);

void BM_ValidateMap(benchmark::State& state) {
    const MapDefinition& map = Map("train_station");
    for (auto _ : state) benchmark::DoNotOptimize(MapValidator::Validate(map));
}
BENCHMARK(BM_ValidateMap)->Unit(benchmark::kMicrosecond);

void BM_NavMeshCold(benchmark::State& state) {
    const MapDefinition& map = Map("train_station");
    for (auto _ : state) benchmark::DoNotOptimize(MapNavigation::Load(map, ""));
}
BENCHMARK(BM_NavMeshCold)->Unit(benchmark::kMillisecond);

void BM_NavMeshFromCache(benchmark::State& state) {
    const MapDefinition& map = Map("train_station");
    auto dir = std::filesystem::temp_directory_path() / "kestrel_bench_navcache";
    // An untimed load first, so that the folder is already filled when the timed loads read from
    // it.
    MapNavigation::Load(map, dir);
    for (auto _ : state) benchmark::DoNotOptimize(MapNavigation::Load(map, dir));
    // Leaves no cache behind for a later run.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NavMeshFromCache)->Unit(benchmark::kMillisecond);

void BM_PathChecks(benchmark::State& state) {
    const MapDefinition& map = Map("train_station");
    // The mesh is loaded once, so the loop times only the path checks.
    auto nav = MapNavigation::Load(map, "");
    for (auto _ : state) benchmark::DoNotOptimize(MapValidator::ValidatePaths(map, *nav));
    // An item is one pair of spawn point and patrol point: 10 spawns and 20 patrol points would
    // count as 200 items per pass.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(map.spawnPoints.size() *
                                                                      map.waypoints.AllPatrolPoints().size()));
}
BENCHMARK(BM_PathChecks)->Unit(benchmark::kMillisecond);

// The scene alone: colliders, batched meshes, markers (the navigation mesh is made once).
void BM_BuildMatchScene(benchmark::State& state) {
    const MapDefinition& map = Map("train_station");
    auto nav = MapNavigation::Load(map, "");
    kestrel::engine::Engine engine;
    // The callback holds the map and the mesh by reference. Both are declared before the engine or
    // outlive this function, so they are still there when the engine is destroyed.
    engine.RegisterScene(3, map.id, [&](kestrel::engine::Scene&) { MapSceneLoader::LoadMatch(map, nav); });
    // Each load of the same scene number runs the registered callback again.
    for (auto _ : state) engine.LoadSceneNow(3);
}
BENCHMARK(BM_BuildMatchScene)->Unit(benchmark::kMillisecond);

// One menu picture on the CPU.
void BM_DrawMapPicture(benchmark::State& state) {
    const MapDefinition& map = Map("train_station");
    // Built once outside the loop, so only Render is timed.
    MapPictureRenderer renderer(map);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Render(map.overviewCamera, MapPictures::kWidth, MapPictures::kHeight));
}
BENCHMARK(BM_DrawMapPicture)->Unit(benchmark::kMillisecond);

}  // namespace
