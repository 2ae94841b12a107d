/*
 * Assembles the services of a headless match in an engine and starts matches there. Install comes
 * first, then StandingBots if the bots are to stay passive, then StartClassic or StartGunGame.
 * Both starts share one template, which fills in GameInfo, loads the map's scene and steps until
 * the rules report a started game.
 */
#include "tests/support/MatchWorld.h"

#include <memory>

#include "content/gen/audio/GeneratedClips.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/input/InputService.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderService.h"
#include "tests/support/DrawingRenderDevice.h"
#include "engine/time/Coroutine.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"
#include "game/bots/BotTemplate.h"
#include "game/bots/brain/StateController.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/match/gungame/BotsGunGameRoundManager.h"
#include "game/scenes/BuildList.h"
#include "game/world/ContentPaths.h"

namespace kestrel::test {

using namespace engine;

void MatchWorld::Install(Engine& engine, const std::filesystem::path& navCache, bool drawn) {
    // The checks let a fixture install some services beforehand; its own are kept.
    if (!CoroutineService::Find()) CoroutineService::Install(engine);
    if (!engine.GetService<TweenService>()) TweenService::Install(engine);
    PhysicsWorld::Install(engine);
    NavigationService::Install(engine);
    AnimatorSystem::Of(engine);
    if (!AudioService::Find()) AudioService::Install(engine, true);
    if (!engine.GetService<InputService>()) engine.AddService(std::make_unique<InputService>());
    // A render service that is already there wins, and `drawn` then has no effect.
    if (!engine.GetService<RenderService>()) {
        std::unique_ptr<RenderDevice> device;
        if (drawn) device = std::make_unique<test::DrawingRenderDevice>();
        else device = std::make_unique<NullRenderDevice>();
        engine.AddService(std::make_unique<RenderService>(std::move(device)));
    }
    UiSystem::Get();
    EventSystem::Get();
    world::ContentPaths::SetCacheDir(navCache);
    content::RegisterGeneratedClips();
    BuildList::Register(engine);
}

namespace {

// `Rules` is the round manager type that the scene of this mode is expected to hold.
template <class Rules>
void StartMatch(Engine& engine, GameMode mode, Team playerTeam, Map map) {
    // Set before the load, so the scene's objects find the mode, side and map when they are
    // created.
    GameInfo& game = GameInfo::Get();
    game.isMp = false;
    game.gameMode = mode;
    game.playerTeam = playerTeam;
    game.map = map;
    engine.LoadSceneNow(MapsManager::GetSceneIndexOfMap(map));
    auto started = [&engine] {
        auto* rules = engine.FindObjectOfType<Rules>();
        return rules && rules->IsGameStarted();
    };
    // Waits for at most 10 frames and then takes one more, so bodies spawned on the last of them
    // get a frame. A game already started after the load takes 1 step; one that never starts takes
    // 11, and the function still returns normally.
    for (int i = 0; i < 10 && !started(); ++i) engine.Step(1.f / 60);
    engine.Step(1.f / 60);
}

}  // namespace

void MatchWorld::StandingBots(Engine& engine) {
    Resources& resources = engine.GetResources();
    const TemplateBuilder* found = resources.FindTemplate(BotTemplate::kPath);
    // Without a registered bot template there is nothing to wrap, so bots keep their brains.
    if (!found) return;
    // Copied because the registration below uses the same path and may replace the entry that
    // `found` points to. The lambda holds its own copy for later spawns.
    TemplateBuilder thinking = *found;
    resources.RegisterTemplate(BotTemplate::kPath, [thinking](GameObject& root) {
        // The original builder runs first, as it is what adds the brain that is then switched off.
        thinking(root);
        if (auto* brain = root.GetComponent<StateController>()) brain->SetEnabled(false);
    });
}

void MatchWorld::StartClassic(Engine& engine, Team playerTeam, Map map) {
    StartMatch<BotsClassicRoundManager>(engine, GameMode::Classic, playerTeam, map);
}

void MatchWorld::StartGunGame(Engine& engine, Team playerTeam, Map map) {
    StartMatch<BotsGunGameRoundManager>(engine, GameMode::GunGame, playerTeam, map);
}

}  // namespace kestrel::test
