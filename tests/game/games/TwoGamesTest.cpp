// Two engines in one process are two games: whole headless matches stepped side by side, frame
// by frame, end with the same documents as the same matches played one after the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/render/RenderService.h"
#include "engine/render/UiSources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/autopilot/AutopilotService.h"
#include "game/autopilot/results/MatchResultsRecorder.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/profile/PrefsManager.h"
#include "tests/support/MatchWorld.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

constexpr float kFrame = 1.f / 60;
// Far beyond a whole match; a game still running then is stuck.
constexpr int kFrameCap = 60 * 60 * 30;

// One offline match played by the autopilot, headless, wired as the game binary wires it.
class HeadlessGame {
public:
    HeadlessGame(Map map, Team team, uint32_t seed) : engine(std::make_unique<engine::Engine>()) {
        engine::Engine::Scope current(*engine);
        store = engine::KeyValueStore::Open(dir / "prefs.sqlite");
        PrefsManager::SetStore(store.get());
        engine::Random::InitState(seed);
        test::MatchWorld::Install(*engine, dir.Path());
        auto* render = engine->GetService<engine::RenderService>();
        render->SetUiSource(engine::UiSources::Canvases);
        render->SetWorldLabelSource(engine::UiSources::WorldLabels);
        const GameMode mode = MapsManager::GetMapGameMode(map);
        AutopilotService::Install(*engine, AutopilotMode::Desktop, seed);
        results = engine->AddService(std::make_unique<MatchResultsRecorder>(
            dir / "results.json", MatchFacts{MapsManager::GetMapId(map), mode, seed, 0}));
        GameInfo::Get().isMp = false;
        GameInfo::Get().gameMode = mode;
        GameInfo::Get().playerTeam = team;
        GameInfo::Get().map = map;
        engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
    }

    // One frame; false once the match has ended (or never will).
    bool Step() {
        if (results->Finished() || frames >= kFrameCap) return false;
        engine->Step(kFrame);
        ++frames;
        return true;
    }
    void PlayToTheEnd() {
        while (Step()) {
        }
    }
    std::string Document() const { return results->Document() ? results->Document()->Text() : "(unfinished)"; }

private:
    test::TempDir dir;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::Engine> engine;
    MatchResultsRecorder* results = nullptr;
    int frames = 0;
};

struct MatchCase {
    Map map;
    Team team;
    uint32_t seed;
};

const MatchCase kClassic{Map::Dust, Team::T, 7};
const MatchCase kGunGame{Map::Overkill, Team::CT, 11};

std::string PlayAlone(const MatchCase& c) {
    HeadlessGame game(c.map, c.team, c.seed);
    game.PlayToTheEnd();
    return game.Document();
}

TEST(TwoGamesTest, MatchesSteppedSideBySideEndAsIfPlayedAlone) {
    const std::string classicAlone = PlayAlone(kClassic);
    const std::string gunGameAlone = PlayAlone(kGunGame);
    ASSERT_NE(classicAlone, "(unfinished)");
    ASSERT_NE(gunGameAlone, "(unfinished)");

    HeadlessGame classic(kClassic.map, kClassic.team, kClassic.seed);
    HeadlessGame gunGame(kGunGame.map, kGunGame.team, kGunGame.seed);
    bool running = true;
    while (running) {
        running = classic.Step();
        running = gunGame.Step() || running;
    }
    EXPECT_EQ(classic.Document(), classicAlone);
    EXPECT_EQ(gunGame.Document(), gunGameAlone);
}

TEST(TwoGamesTest, MatchesOnTwoThreadsAtOnceEndAsIfPlayedAlone) {
    const std::string classicAlone = PlayAlone(kClassic);
    const std::string gunGameAlone = PlayAlone(kGunGame);
    std::string classicDocument, gunGameDocument;
    std::thread classicThread([&] { classicDocument = PlayAlone(kClassic); });
    std::thread gunGameThread([&] { gunGameDocument = PlayAlone(kGunGame); });
    classicThread.join();
    gunGameThread.join();
    EXPECT_EQ(classicDocument, classicAlone);
    EXPECT_EQ(gunGameDocument, gunGameAlone);
}

}  // namespace
}  // namespace kestrel
