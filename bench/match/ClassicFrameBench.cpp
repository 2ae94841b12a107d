// CPU time of one frame of an offline classic round on a shipped map: the local player and the
// bots standing at their spawn points (brains off), every service of the match running.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

void BM_ClassicRoundFrame(benchmark::State& state) {
    test::TempDir cache;
    auto engine = std::make_unique<engine::Engine>();
    auto store = engine::KeyValueStore::Open(cache / "prefs.sqlite");
    PrefsManager::SetStore(store.get());
    engine::Random::InitState(1);
    test::MatchWorld::Install(*engine, cache.Path());
    test::MatchWorld::StandingBots(*engine);
    test::MatchWorld::StartClassic(*engine, Team::CT);
    auto* rules = engine->FindObjectOfType<BotsClassicRoundManager>();
    for (auto _ : state) {
        engine->Step(1.f / 60);
        // Stay inside one round: the clock never runs out during the measurement.
        if (rules) rules->remainingTime = BotsClassicRoundManager::kRoundTime;
    }
    state.counters["bodies"] = static_cast<double>(engine->FindObjectsOfType<CharacterBehaviour>().size());
    // A fresh engine is a fresh game: nothing of this one outlives it.
    engine.reset();
}
BENCHMARK(BM_ClassicRoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel
