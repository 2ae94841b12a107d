#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/gen/audio/ClipNames.h"
#include "content/gen/audio/GeneratedClips.h"

using namespace kestrel::content;

namespace {

// Every sound of the 18 weapons: what the first spawn of a gun-game match looks up.
std::vector<std::string> WeaponClipNames() {
    std::vector<std::string> names;
    for (const std::string& id : ClipNames::WeaponIds())
        for (WeaponSound s : ClipNames::SoundsOf(id)) names.push_back(ClipNames::Weapon(id, s));
    return names;
}

// Looking the clips up: lengths only, as a run without a sound device does.
void BM_WeaponClipsLookedUp(benchmark::State& state) {
    std::vector<std::string> names = WeaponClipNames();
    for (auto _ : state)
        for (const std::string& n : names) benchmark::DoNotOptimize(GenerateClip(n)->Frames());
    state.counters["clips"] = double(names.size());
}
BENCHMARK(BM_WeaponClipsLookedUp)->Unit(benchmark::kMillisecond);

// Looking them up and making their samples, as a device (or its background warmer) does.
void BM_WeaponClipsSynthesised(benchmark::State& state) {
    std::vector<std::string> names = WeaponClipNames();
    for (auto _ : state)
        for (const std::string& n : names) benchmark::DoNotOptimize(GenerateClip(n)->Samples().data());
    state.counters["clips"] = double(names.size());
}
BENCHMARK(BM_WeaponClipsSynthesised)->Unit(benchmark::kMillisecond);

}  // namespace
