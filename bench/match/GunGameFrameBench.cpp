// CPU time of one frame of an offline gun-game match on each gun-game map: the local player and
// the bots of both sides, every service of the match running.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/match/PlayersManager.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

// Well short of the 45 kills that end the match.
constexpr int kKillsBeforeReset = 30;

void BM_GunGameFrame(benchmark::State& state) {
    Map map = static_cast<Map>(state.range(0));
    state.SetLabel(MapsManager::GetMapId(map));
    test::TempDir cache;
    auto engine = std::make_unique<engine::Engine>();
    auto store = engine::KeyValueStore::Open(cache / "prefs.sqlite");
    PrefsManager::SetStore(store.get());
    engine::Random::InitState(1);
    test::MatchWorld::Install(*engine, cache.Path());
    test::MatchWorld::StartGunGame(*engine, Team::CT, map);
    PlayersManager* roster = PlayersManager::Get();
    for (auto _ : state) {
        engine->Step(1.f / 60);
        // Stay inside the match: once bots fight, nobody may pass the ladder while we measure.
        for (const auto& record : roster->GetPlayersData())
            if (record->kills >= kKillsBeforeReset) record->kills = 0;
    }
    state.counters["bodies"] = static_cast<double>(engine->FindObjectsOfType<CharacterBehaviour>().size());
    // A fresh engine is a fresh game: nothing of this one outlives it.
    engine.reset();
}
BENCHMARK(BM_GunGameFrame)
    ->Arg(static_cast<int>(Map::Overkill))
    ->Arg(static_cast<int>(Map::TramDepot))
    ->Arg(static_cast<int>(Map::Trix))
    ->Arg(static_cast<int>(Map::_3000))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel
