/*
 * Sets up the game's content and ties each scene's index and name to the function that builds it.
 * Registration has to come first, because the builders create objects from templates and the match
 * managers rely on factories filed there. There are three kinds of builder: one for the main menu,
 * one for the other menu-like scenes, told apart by a switch, and one shared by the playable maps.
 * Each of them starts with the same common objects.
 */
#include "game/scenes/BuildList.h"

#include "content/gen/icons/GeneratedIcons.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/bots/BotTemplate.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/CombatContent.h"
#include "game/combat/grenades/GrenadeTemplates.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/foundation/GameInfo.h"
#include "game/hud/HudContent.h"
#include "game/hud/customization/ControlsCustomizationScene.h"
#include "game/match/BotsPlayersManager.h"
#include "game/match/GameManager.h"
#include "game/match/RoundManagerSpawner.h"
#include "game/match/UiSpawner.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/match/gungame/GunGameMode.h"
#include "game/menu/MenuScene.h"
#include "game/menu/cases/CaseOpenScene.h"
#include "game/menu/market/MarketScene.h"
#include "game/menu/paint/PaintShopScene.h"
#include "game/menu/shop/ShopMenuScene.h"
#include "game/multiplayer/rules/MpClassicRoundManager.h"
#include "game/multiplayer/rules/MpGunGameRoundManager.h"
#include "game/multiplayer/players/MpPlayerTemplate.h"
#include "game/multiplayer/players/MpPlayersManager.h"
#include "game/multiplayer/scene/GameConnectionManager.h"
#include "game/progression/ProgressionContent.h"
#include "game/progression/XpManager.h"
#include "game/progression/XpManagerHolder.h"
#include "game/results/ResultsScene.h"
#include "game/scenes/MapSceneHooks.h"
#include "game/scenes/SceneTemplates.h"
#include "game/scenes/StoredMatchStatistics.h"
#include "game/scenes/StoredSprayRewards.h"
#include "game/scenes/UnseenWeaponPictures.h"
#include "game/world/ContentPaths.h"

namespace kestrel {

namespace {

using engine::GameObject;

GameObject* AddCanvas() {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<engine::Canvas>();
    return go;
}

}  // namespace

// The overlay is instantiated by name, so SceneTemplates::Register must have run before. The XP
// table and its holder sit on one object.
void BuildList::AddCommonObjects() {
    engine::Instantiate(SceneTemplates::kLoadingOverlay);
    GameObject* holder = GameObject::Create("XpManagerHolder");
    holder->AddComponent<XpManager>();
    holder->AddComponent<XpManagerHolder>();
}

// Clears the online flag before anything is built, so that one left by an earlier match does not
// carry over. BuildMenuScene leaves the flag as it is, which the result scene needs, since a match
// is recorded together with it.
void BuildList::BuildMenu(engine::Scene& scene) {
    GameInfo::Get().isMp = false;
    AddCommonObjects();
    MapSceneHooks::AddMenuBackdrop(scene);
    MenuScene::Build(scene);
}

// The cases match the maps listed in Register. A map added there without a case here would log an
// error and come up with the common objects alone.
void BuildList::BuildMenuScene(engine::Scene& scene, Map map) {
    AddCommonObjects();
    switch (map) {
        case Map::Result: ResultsScene::Build(scene); break;
        case Map::ControlsCustomization: ControlsCustomizationScene::Build(); break;
        case Map::CaseOpen: CaseOpenScene::Build(); break;
        case Map::ShopMenu: ShopMenuScene::Build(); break;
        case Map::SpraysShop: MarketScene::Build(); break;
        case Map::WeaponPaint: PaintShopScene::Build(); break;
        default: engine::LogError("no menu scene for map " + MapsManager::GetMapId(map)); break;
    }
}

// Offline and online matches start from the same objects; the roster and the rules that differ
// come from the factories registered in RegisterOfflineMatch.
void BuildList::BuildMapScene(engine::Scene& scene, Map map) {
    AddCommonObjects();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("RoundManagerSpawner")->AddComponent<RoundManagerSpawner>();
    // An online match that loses its room goes to the results.
    GameObject::Create("GameConnectionManager")->AddComponent<GameConnectionManager>();
    // Every shot, step and blast of the match is played through it.
    GameObject::Create("ShotSoundManager")->AddComponent<ShotSoundManager>();
    GameObject* canvas = AddCanvas();
    GameObject* spawner = GameObject::Create("UiSpawner", canvas->GetTransform());
    auto* rect = spawner->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a size delta of zero make the spawner fill the canvas at
    // any screen size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    spawner->AddComponent<UiSpawner>();
    // Added last, when the managers and the canvas already exist.
    MapSceneHooks::AddMapContent(scene, map);
}

// Covers online matches as well: the first argument of the factory calls is the online flag, so
// false brings the bots' roster and rules and true the multiplayer ones. Rules are also keyed by
// game mode, so a new mode needs an entry for each flag value it is played with.
void BuildList::RegisterOfflineMatch(engine::Engine& engine) {
    RegisterCombatContent(engine, world::ContentPaths::ContentDir().string());
    BotTemplate::Register(engine.GetResources());
    GrenadeTemplates::Register(engine.GetResources());
    RegisterHudContent(engine.GetResources());
    UnseenWeaponPictures::RegisterIfNothingDraws(engine.GetResources());
    content::RegisterGeneratedIcons(engine.GetResources());
    RegisterGunGameMode(engine);
    GameManager::RegisterRosterFactory(false, [](GameObject& go) { go.AddComponent<BotsPlayersManager>(); });
    MpPlayerTemplate::Register(engine.GetResources());
    GameManager::RegisterRosterFactory(true, MpPlayersManager::AddTo);
    RoundManagerSpawner::RegisterRulesFactory(false, GameMode::Classic,
                                              [](GameObject& go) { go.AddComponent<BotsClassicRoundManager>(); });
    RoundManagerSpawner::RegisterRulesFactory(true, GameMode::Classic,
                                              [](GameObject& go) { go.AddComponent<MpClassicRoundManager>(); });
    RoundManagerSpawner::RegisterRulesFactory(true, GameMode::GunGame,
                                              [](GameObject& go) { go.AddComponent<MpGunGameRoundManager>(); });
}

void BuildList::Register(engine::Engine& engine) {
    SceneTemplates::Register(engine.GetResources());
    RegisterOfflineMatch(engine);
    ProgressionContent::Register(engine.GetResources());
    StoredMatchStatistics::InstallFor(engine);
    StoredSprayRewards::InstallFor(engine);

    // The menu's index is fixed at 0 here, while the scenes below ask MapsManager for theirs.
    engine.RegisterScene(0, MapsManager::GetMapId(Map::Menu), BuildMenu);
    // The map is captured by value, because the builder is called after the loop variable is gone.
    for (Map map : {Map::Result, Map::WeaponPaint, Map::ControlsCustomization, Map::CaseOpen, Map::ShopMenu,
                    Map::SpraysShop})
        engine.RegisterScene(MapsManager::GetSceneIndexOfMap(map), MapsManager::GetMapId(map),
                             [map](engine::Scene& scene) { BuildMenuScene(scene, map); });
    // A new playable map needs no case of its own here, as BuildMapScene passes the map on to
    // AddMapContent.
    for (Map map : MapsManager::GetAllMapsToPlay())
        engine.RegisterScene(MapsManager::GetSceneIndexOfMap(map), MapsManager::GetMapId(map),
                             [map](engine::Scene& scene) { BuildMapScene(scene, map); });
}

}  // namespace kestrel
