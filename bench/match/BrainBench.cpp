// CPU time of one frame of an offline classic round on a shipped map with ten thinking bots: the
// shipped state graph drives every body (the local player's place is taken by a bot too), after
// the warm-up, with every body too tough to die so that they patrol and fight for the whole run;
// then the same frame with 5 to 80 bots.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
#include "game/match/SpawnPoint.h"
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

// A classic round of the shipped map with only bots in it, every body too tough to die.
struct ThinkingRound {
    test::TempDir cache;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::KeyValueStore> store;
    BotsClassicRoundManager* rules = nullptr;

    explicit ThinkingRound(benchmark::State& state) {
        store = engine::KeyValueStore::Open(cache / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
        engine::Random::InitState(1);
        test::MatchWorld::Install(*engine, cache.Path());
        if (!StateGraph::Reload()->IsValid()) state.SkipWithError("the shipped state graph does not load");
        test::MatchWorld::StartClassic(*engine, Team::CT);
        ReplacePlayerWithBot(*engine);
        rules = engine->FindObjectOfType<BotsClassicRoundManager>();
        engine->Step(1.f / 60);
    }
    ~ThinkingRound() {
        // A fresh engine is a fresh game: nothing of this one outlives it.
        engine.reset();
    }
    void Toughen() {
        for (auto* health : engine->FindObjectsOfType<HealthManager>()) health->health = 1000000000;
    }
    void Step() {
        engine->Step(1.f / 60);
        // Stay inside one round: the clock never runs out during the measurement.
        if (rules) rules->remainingTime = BotsClassicRoundManager::kRoundTime;
    }
    int Thinking(int* attacking = nullptr) const {
        int thinking = 0;
        for (auto* brain : engine->FindObjectsOfType<StateController>()) {
            if (!brain->Body() || !brain->currentState) continue;
            ++thinking;
            if (attacking) *attacking += brain->currentState->name == "Attack";
        }
        return thinking;
    }
};

void BM_ThinkingBotsFrame(benchmark::State& state) {
    ThinkingRound round(state);
    round.Toughen();
    // Past the warm-up: the bots are out patrolling and meeting each other.
    for (int frame = 0; frame < 5 * 60; ++frame) round.engine->Step(1.f / 60);
    for (auto _ : state) round.Step();
    int attacking = 0;
    state.counters["thinking"] = round.Thinking(&attacking);
    state.counters["attacking"] = attacking;
}
BENCHMARK(BM_ThinkingBotsFrame)->Unit(benchmark::kMicrosecond);

// Makes the round hold `count` bots: extra bodies stand on a ring around the map's spawn points
// (places made for this benchmark only), surplus ones are removed.
void SetBotCount(engine::Engine& engine, int count) {
    auto* roster = engine.FindObjectOfType<BotsPlayersManager>();
    if (!roster) return;
    std::vector<CharacterBehaviour*> bodies = roster->GetCharacters();
    for (size_t i = static_cast<size_t>(count); i < bodies.size(); ++i) {
        roster->OnCharacterDestroy(bodies[i]);
        engine::Destroy(bodies[i]->GetGameObject());
    }
    std::vector<SpawnPoint*> points = engine.FindObjectsOfType<SpawnPoint>();
    if (points.empty()) return;
    auto& records = roster->GetPlayersData();
    for (int made = static_cast<int>(bodies.size()); made < count; ++made) {
        SpawnPoint* point = points[static_cast<size_t>(made) % points.size()];
        int ring = made / static_cast<int>(points.size());
        float angle = 2.399963f * static_cast<float>(made);  // the golden angle spreads them out
        engine::Vector3 at = point->GetTransform()->Position() +
                             engine::Vector3(std::cos(angle), 0, std::sin(angle)) * (0.8f * static_cast<float>(ring));
        engine::GameObject* body = engine.Instantiate(BotsPlayersManager::kBotTemplate, at, point->GetTransform()->Rotation());
        auto* bot = body ? body->GetComponent<Bot>() : nullptr;
        if (!bot) continue;
        auto record = std::make_shared<PlayerData>("bench" + std::to_string(made), point->team,
                                                   static_cast<int>(records.size()));
        records.push_back(record);
        bot->playerData = record;
        roster->OnCharacterSpawned(bot);
    }
}

// Cost of a frame against the number of thinking bots: per_bot_us should stay flat if the growth
// is linear.
void BM_FrameByBotCount(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ThinkingRound round(state);
    SetBotCount(*round.engine, count);
    round.engine->Step(1.f / 60);
    round.Toughen();
    for (int frame = 0; frame < 5 * 60; ++frame) round.Step();
    for (auto _ : state) round.Step();
    state.counters["thinking"] = round.Thinking();
    state.counters["per_bot_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameByBotCount)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);


}  // namespace
}  // namespace kestrel
