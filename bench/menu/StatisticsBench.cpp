// The statistics' cost with a year of daily history in the store: opening the statistics screen
// (the state change and the first frame laid out and drawn), and one IncreaseStat with the daily
// task updates it causes.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/MenuStateManager.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/statistics/StatsManager.h"
#include "game/progression/streak/DailyStreakDaysManager.h"
#include "game/world/pictures/MapPictures.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

constexpr float kFrame = 1.f / 60;
// FillHistory counts back from today, so the daily entries cover back = 0 to 364 and the install
// date lies one day before the oldest of them.
constexpr int kHistoryDays = 365;

// The game at the menu, with a year of play in a fresh store.
struct StatisticsWorld {
    test::TempDir dir;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::KeyValueStore> store;

    // The order matters. PrefsManager needs the store before SetPolicyAccepted writes through it,
    // and the history is in place before scene 0 loads, so whatever reads the statistics on the
    // way to the menu finds the full year. The fixed random seed makes draws from that generator
    // repeat from run to run.
    StatisticsWorld() {
        engine::Engine::Scope current(*engine);
        store = engine::KeyValueStore::Open(dir / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
        PrefsManager::SetPolicyAccepted();
        engine::Random::InitState(7);
        FillHistory();
        test::MatchWorld::Install(*engine, dir.Path());
        world::MapPictures::Register(engine->GetResources());
        engine::UiSystem::Get().SetScreenSize(2400, 1080);
        engine->LoadSceneNow(0);
        // Two seconds of game time, so that the menu's start-up work falls outside the
        // measurements.
        for (int i = 0; i < 120; ++i) engine->Step(kFrame);
    }
    // The engine goes first, while the store that PrefsManager points to is still open. Left to
    // themselves, the members would be destroyed in reverse order of declaration, the store before
    // the engine.
    ~StatisticsWorld() {
        engine.reset();
        store.reset();
    }
    void FillHistory() {
        const engine::DateTime today = engine::WallClock::LocalNow();
        store->SetString(PrefsManager::kInstallTime,
                         engine::WallClock::Format(today.AddDays(-kHistoryDays), PrefsManager::kInstallTimeFormat));
        for (int back = 0; back < kHistoryDays; ++back) {
            const engine::DateTime day = today.AddDays(-back);
            // The values cycle through 1 to 17 and are never zero: today gets 1, 16 days back gets
            // 17, and 17 days back gets 1 again.
            for (StatEnum stat : {StatEnum::Kills, StatEnum::Deaths, StatEnum::Wins, StatEnum::Loses,
                                  StatEnum::Headshots, StatEnum::TeamCt, StatEnum::TeamT, StatEnum::Plants,
                                  StatEnum::Defuses, StatEnum::GamesFinished})
                store->SetInt(StatsManager::DailyKey(stat, day, ""), 1 + back % 17);
            // Every third day, today included, is stored as 0: back = 0, 3, 6 give 0, while 1, 2,
            // 4, 5 give 1.
            store->SetInt(DailyStreakDaysManager::GetDatePref(day), back % 3 == 0 ? 0 : 1);
        }
        for (StatEnum stat : {StatEnum::Kills, StatEnum::Deaths, StatEnum::Wins, StatEnum::Loses,
                              StatEnum::Headshots, StatEnum::GamesFinished, StatEnum::Shots})
            store->SetInt(StatsManager::OverallKey(stat, ""), 3000);
    }
};

void BM_OpenStatisticsWithAYearOfHistory(benchmark::State& state) {
    StatisticsWorld world;
    // The constructor's scope ended with the constructor, so the engine is made current again for
    // the static calls below.
    engine::Engine::Scope current(*world.engine);
    engine::UiSystem& ui = engine::UiSystem::Get();
    engine::RenderDevice& device = world.engine->GetService<engine::RenderService>()->Device();
    for (auto _ : state) {
        // Going back to the main menu and letting it run for 40 frames is left out of the time, so
        // each timed opening starts from the same state.
        state.PauseTiming();
        MenuStateManager::UpdateState(MenuState::Main);
        for (int i = 0; i < 40; ++i) world.engine->Step(kFrame);
        state.ResumeTiming();
        MenuStateManager::UpdateState(MenuState::Statistics);
        world.engine->Step(kFrame);
        // Forces a layout pass into the timed part, whatever the step before it has already laid
        // out.
        ui.MarkLayoutDirty();
        for (const auto& list : ui.BuildDrawLists()) device.DrawUi(list);
    }
}
BENCHMARK(BM_OpenStatisticsWithAYearOfHistory)->Unit(benchmark::kMicrosecond);

// One world serves all iterations, so the kill count keeps rising by one per call and the stored
// history stays around it.
void BM_IncreaseStatWithItsTasks(benchmark::State& state) {
    StatisticsWorld world;
    engine::Engine::Scope current(*world.engine);
    for (auto _ : state) StatsManager::IncreaseStat(StatEnum::Kills, 1);
}
BENCHMARK(BM_IncreaseStatWithItsTasks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel
