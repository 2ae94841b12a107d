/*
 * Builds a self-contained autopilot match and steps it to its end. The constructor opens the
 * store, installs the world and the services that watch and play the match, then loads the map.
 * Step() advances the engine until the recorder reports an end or the time cap is reached, and the
 * accessors read the recorder's document.
 */
#include "tests/support/HeadlessMatch.h"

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

namespace kestrel::test {

HeadlessMatch::HeadlessMatch(Map map, Team team, uint32_t seed,
                             const std::function<void(engine::Engine&)>& beforeLoad)
    : engine(std::make_unique<engine::Engine>()) {
    // Keeps this engine current for the whole constructor, as the calls below reach it without
    // being given it.
    engine::Engine::Scope current(*engine);
    store = engine::KeyValueStore::Open(dir / "prefs.sqlite");
    PrefsManager::SetStore(store.get());
    engine::Random::InitState(seed);
    MatchWorld::Install(*engine, dir.Path());
    auto* render = engine->GetService<engine::RenderService>();
    render->SetUiSource(engine::UiSources::Canvases);
    render->SetWorldLabelSource(engine::UiSources::WorldLabels);
    const GameMode mode = MapsManager::GetMapGameMode(map);
    AutopilotService::Install(*engine, AutopilotMode::Desktop, seed);
    results = engine->AddService(std::make_unique<MatchResultsRecorder>(dir / "results.json", seed));
    // The services exist by now but the scene's objects do not, so additions made here are in
    // place when the scene loads.
    if (beforeLoad) beforeLoad(*engine);
    GameInfo& game = GameInfo::Get();
    game.isMp = false;
    game.gameMode = mode;
    game.playerTeam = team;
    game.map = map;
    engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
    // The cap counts from here, so game time already on the clock is excluded.
    begin = engine->GetTime().time;
}

HeadlessMatch::~HeadlessMatch() = default;

bool HeadlessMatch::Step() {
    // Checked before stepping, so a refused call leaves the engine and the frame count as they
    // were.
    if (results->Finished() || engine->GetTime().time - begin >= kGameSecondsCap) return false;
    engine->Step(kFrame);
    ++frames;
    return true;
}

void HeadlessMatch::PlayToTheEnd() {
    while (Step()) {
    }
}

bool HeadlessMatch::Finished() const { return results->Finished(); }

double HeadlessMatch::GameSeconds() const { return results->Document() ? results->Document()->facts.gameSeconds : 0; }

std::string HeadlessMatch::Document() const {
    return results->Document() ? results->Document()->Text() : "(unfinished)";
}

}  // namespace kestrel::test
