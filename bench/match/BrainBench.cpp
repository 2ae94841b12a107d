// CPU time of one frame of an offline classic round on a shipped map with ten thinking bots: the
// shipped state graph drives every body (the local player's place is taken by a bot too), after
// the warm-up, with every body too tough to die so that they patrol and fight for the whole run.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/bots/Bot.h"
#include "game/bots/brain/State.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/brain/StateGraph.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/health/HealthManager.h"
#include "game/foundation/PlayerData.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

// Puts a bot body where the local player's body stands, for the player's record.
void ReplacePlayerWithBot(engine::Engine& engine) {
    auto* roster = engine.FindObjectOfType<BotsPlayersManager>();
    CharacterBehaviour* player = PlayerHolder::Get().player.Get();
    if (!roster || !player) return;
    auto record = player->playerData;
    engine::Transform* at = player->GetTransform();
    engine::GameObject* body = engine.Instantiate(BotsPlayersManager::kBotTemplate, at->Position(), at->Rotation());
    roster->OnCharacterDestroy(player);
    engine::Destroy(player->GetGameObject());
    PlayerHolder::Get().player.Reset();
    if (auto* bot = body ? body->GetComponent<Bot>() : nullptr) {
        bot->playerData = record;
        roster->OnCharacterSpawned(bot);
    }
}

void BM_ThinkingBotsFrame(benchmark::State& state) {
    test::TempDir cache;
    auto engine = std::make_unique<engine::Engine>();
    auto store = engine::KeyValueStore::Open(cache / "prefs.sqlite");
    PrefsManager::SetStore(store.get());
    engine::Random::InitState(1);
    test::MatchWorld::Install(*engine, cache.Path());
    if (!StateGraph::Reload()->IsValid()) state.SkipWithError("the shipped state graph does not load");
    test::MatchWorld::StartClassic(*engine, Team::CT);
    ReplacePlayerWithBot(*engine);
    auto* rules = engine->FindObjectOfType<BotsClassicRoundManager>();
    auto toughen = [&engine] {
        for (auto* health : engine->FindObjectsOfType<HealthManager>()) health->health = 1000000000;
    };
    engine->Step(1.f / 60);
    toughen();
    // Past the warm-up: the bots are out patrolling and meeting each other.
    for (int frame = 0; frame < 5 * 60; ++frame) engine->Step(1.f / 60);
    for (auto _ : state) {
        engine->Step(1.f / 60);
        // Stay inside one round: the clock never runs out during the measurement.
        if (rules) rules->remainingTime = BotsClassicRoundManager::kRoundTime;
    }
    int thinking = 0, attacking = 0;
    for (auto* brain : engine->FindObjectsOfType<StateController>()) {
        if (!brain->Body() || !brain->currentState) continue;
        ++thinking;
        attacking += brain->currentState->name == "Attack";
    }
    state.counters["thinking"] = thinking;
    state.counters["attacking"] = attacking;
    // A fresh engine is a fresh game: nothing of this one outlives it.
    engine.reset();
}
BENCHMARK(BM_ThinkingBotsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel
