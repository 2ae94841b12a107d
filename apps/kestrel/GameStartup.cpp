/*
 * Connects the parsed options to the game: it checks the match asked for, installs services,
 * scenes and content, and starts the match. RunKestrel calls ResolveMatchRequest before anything
 * is set up, then InstallGame, then InstallOnline when playing online, and StartMatch only after
 * scene 0 is loaded. The MatchRequest filled by the first is what the last writes into GameInfo.
 * RunContentCheck stands apart and runs before there is an engine.
 */
#include "apps/kestrel/GameStartup.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "apps/kestrel/RenderDemo.h"
#include "content/gen/audio/GeneratedClips.h"
#include "engine/anim/AnimationContentValidator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/match/LoadingManager.h"
#include "game/menu/room/ConnectionMenuRoom.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/scene/RoomSceneFollower.h"
#include "game/profile/PrefsManager.h"
#include "game/scenes/BuildList.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/SystemOpener.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/HouseAds.h"
#include "game/services/notifications/LibnotifyNotifier.h"
#include "game/services/notifications/NotificationsManager.h"
#include "game/world/ContentCheck.h"
#include "game/world/ContentPaths.h"
#include "game/world/MapLibrary.h"
#include "game/world/pictures/MapPictures.h"
#include "game/world/viewer/MapViewer.h"

namespace kestrel::app {

namespace fs = std::filesystem;

bool ResolveMatchRequest(const AppOptions& options, MatchRequest& out, std::string& error) {
    out = {};
    if (!options.viewMap.empty() && !world::MapLibrary::Shared().Find(options.viewMap)) {
        error = "unknown map \"" + options.viewMap + "\" for --view-map";
        return false;
    }
    if (options.map.empty()) {
        // Without a map there is no match for these options to apply to; --results is let through
        // with --matches, where the menu pilot's series gives the results.
        if (!options.mode.empty() || !options.team.empty() || (!options.results.empty() && options.matches == 0)) {
            error = "--mode, --team and --results need --map (or --results with --matches)";
            return false;
        }
        return true;
    }
    Map map = MapsManager::GetMapById(options.map);
    bool playable = false;
    // The id is judged by the list of playable maps, not by what GetMapById returned, so a map
    // that is not offered for play is refused.
    for (Map m : MapsManager::GetAllMapsToPlay()) playable |= m == map;
    if (!playable) {
        std::string ids;
        for (Map m : MapsManager::GetAllMapsToPlay()) ids += (ids.empty() ? "" : ", ") + MapsManager::GetMapId(m);
        error = "unknown map \"" + options.map + "\"; the maps are " + ids;
        return false;
    }
    GameMode mode = MapsManager::GetMapGameMode(map);
    // The mode comes from the map, so --mode can confirm it but not change it.
    if (!options.mode.empty() && GameModesManager::GetModeId(mode) != options.mode) {
        error = "map " + options.map + " is played in " + GameModesManager::GetModeId(mode) + ", not " + options.mode;
        return false;
    }
    // With --matches (online) the map is the menu pilot's choice, played through the screens.
    out.requested = options.matches == 0;
    out.map = map;
    out.mode = mode;
    // Anything but "t" means CT, which covers an empty --team; the parser lets no other value
    // through.
    out.team = options.team == "t" ? Team::T : Team::CT;
    return true;
}

void InstallOnline(engine::Engine& engine, const OnlineEndpoint& endpoint) {
    engine::Engine::Scope scope(engine);
    ConnectionSettings settings;
    settings.host = endpoint.host;
    settings.roomPort = endpoint.roomPort;
    settings.chatPort = endpoint.chatPort;
    settings.appVersion = KESTREL_VERSION;
    settings.timeScale = endpoint.timeScale;
    ConnectionManager& manager = ConnectionManager::Install(settings);
    // The lookup keeps a second call from adding the component twice to the same object.
    if (!manager.GetGameObject()->GetComponent<ConnectionMenuRoom>()) manager.GetGameObject()->AddComponent<ConnectionMenuRoom>();
    RoomSceneFollower::Install(engine);
}

void InstallGame(engine::Engine& engine, engine::KeyValueStore& store, const AppOptions& options) {
    PrefsManager::SetStore(&store);
    // RunKestrel keeps the store directly in the data folder, so this is the same navmesh folder
    // that RunContentCheck uses.
    world::ContentPaths::SetCacheDir(fs::path(store.Path()).parent_path() / "navmesh");
    {
        engine::Engine::Scope scope(engine);
        AnalyticsFile::Install(fs::path(store.Path()).parent_path());
        NotificationsManager::InstallNotifier(std::make_unique<LibnotifyNotifier>());
        // Nobody watches a headless run: no ads, and nothing opens on the desktop.
        if (!options.headless) {
            SystemOpener::InstallDesktop();
            if (!options.noAds) AdsService::Install(std::make_shared<HouseAds>());
        }
    }
    if (!options.nickname.empty()) {
        PrefsManager::SaveNickname(options.nickname);
        PrefsManager::SetNicknameChanged();
    }
    content::RegisterGeneratedClips();
    BuildList::Register(engine);
    world::MapPictures::Register(engine.GetResources(),
                                 options.headless ? world::MapPictures::Seen::No : world::MapPictures::Seen::Yes);
    // RunKestrel loads scene 0 first, so the demo or the viewer is what opens. This comes after
    // BuildList::Register so that the last registration for 0 is this one.
    if (options.demo == "render") engine.RegisterScene(0, "render_demo", BuildRenderDemo);
    if (!options.viewMap.empty()) {
        std::string id = options.viewMap;
        engine.RegisterScene(0, "map_viewer", [id](engine::Scene& scene) { world::MapViewer::Populate(scene, id); });
    }
}

// Needs a loaded scene with the loading overlay. GameInfo is filled first, so the choice is in
// place when the load begins; without an overlay the function logs an error and no load starts.
void StartMatch(const MatchRequest& match) {
    GameInfo& game = GameInfo::Get();
    game.isMp = false;
    game.map = match.map;
    game.gameMode = match.mode;
    game.playerTeam = match.team;
    if (auto* loading = LoadingManager::get())
        loading->LoadScene(match.map);
    else
        engine::LogError("the menu has no loading overlay; cannot start the match");
}

int RunContentCheck(const std::string& dataDir) {
    fs::path content = world::ContentPaths::ContentDir();
    int problems = world::RunContentCheck(content.string(), (fs::path(dataDir) / "navmesh").string(), std::cout);
    std::vector<std::string> animErrors;
    if (!engine::ValidateAnimationContent((content / "anim").string(), animErrors)) {
        for (const auto& e : animErrors) std::cout << "anim: " << e << "\n";
        // A failed validation counts as at least one problem, even with an empty error list:
        // max(0, 1) adds 1, so the failure still shows in the total.
        problems += static_cast<int>(std::max<size_t>(animErrors.size(), 1));
    } else {
        std::cout << "animation controllers: ok\n";
    }
    return problems == 0 ? 0 : 1;
}

}  // namespace kestrel::app
