/*
 * Loads the scene the room asks for and tells the room client when that scene is running.
 * LoadScene fills GameInfo from the room's properties and starts the load, SceneLoaded notes the
 * frame in which the scene was built, and EndOfFrame reports it one frame later. The two optionals
 * hold that progress, so a report follows only a load requested here. A scene that is no playable
 * map makes the client leave the room instead.
 */
#include "game/multiplayer/scene/RoomSceneFollower.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/GameModesManager.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/match/LoadingManager.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"

namespace kestrel {

RoomSceneFollower& RoomSceneFollower::Install(engine::Engine& engine) {
    RoomSceneFollower* follower = engine.GetService<RoomSceneFollower>();
    // The engine keeps one follower: a second Install reuses it and only sets it on the room
    // client again.
    if (!follower) follower = engine.AddService(std::make_unique<RoomSceneFollower>());
    engine::Engine::Scope scope(engine);
    if (ConnectionManager* manager = ConnectionManager::get()) manager->Client().SetSceneLoader(follower);
    return *follower;
}

namespace {

// The playable map whose scene has this index; none for the menus, the results and the rest.
std::optional<Map> PlayableMapOfScene(std::int32_t sceneIndex) {
    for (Map map : MapsManager::GetAllMapsToPlay())
        if (MapsManager::GetSceneIndexOfMap(map) == sceneIndex) return map;
    return std::nullopt;
}

}  // namespace

bool RoomSceneFollower::FillGameInfo(const rooms::Table& roomProperties, const rooms::RoomPlayer* local,
                                     std::int32_t sceneIndex, GameInfo& info) {
    const std::optional<Map> ofScene = PlayableMapOfScene(sceneIndex);
    // Leaves before `info` is touched, so a refused scene does not disturb the current settings.
    if (!ofScene) return false;
    Map map = Extensions::GetMap(roomProperties);
    if (map != *ofScene) {
        engine::LogWarning("Multiplayer: the room's map is not the one of scene " + std::to_string(sceneIndex) +
                           "; playing " + MapsManager::GetMapId(*ofScene));
        // The scene index is what gets loaded, so GameInfo has to name the same map.
        map = *ofScene;
    }
    const GameMode mode = MapsManager::GetMapGameMode(map);
    // A room with no mode property is not a mismatch and gives no warning.
    if (roomProperties.Find(MpConstants::roomPropGameMode) && Extensions::GetGameMode(roomProperties) != mode)
        engine::LogWarning("Multiplayer: the room's mode is not the one " + MapsManager::GetMapId(map) + " is played in; playing " +
                           GameModesManager::GetModeId(mode));
    info.isMp = true;
    info.map = map;
    info.gameMode = mode;
    if (local && Extensions::GetTeam(*local) != Team::Null) info.playerTeam = Extensions::GetTeam(*local);
    return true;
}

void RoomSceneFollower::LoadScene(std::int32_t sceneIndex) {
    ConnectionManager* manager = ConnectionManager::get();
    if (!manager) return;
    // Filled before the load starts, because objects in the new scene read GameInfo as they wake,
    // as GameConnectionManager does with isMp.
    if (!FillGameInfo(manager->Client().RoomProperties(), manager->Client().LocalPlayer(), sceneIndex, GameInfo::Get())) {
        // Nothing would ever end the wait for such a scene: out of this room, back to the lobby.
        engine::LogWarning("Multiplayer: the room asked for scene " + std::to_string(sceneIndex) +
                           ", which is no map to play; leaving the room");
        manager->LeaveRoom();
        return;
    }
    loading = sceneIndex;
    // A new request drops an unreported earlier scene, so its first frame is not reported in place
    // of this one's.
    builtAtFrame.reset();
    engine::Log("Multiplayer: loading the room's scene " + std::to_string(sceneIndex) + " (" +
                MapsManager::GetMapId(GameInfo::Get().map) + ")");
    const Map map = GameInfo::Get().map;
    LoadingManager* overlay = LoadingManager::get();
    // The overlay loads by map rather than by index, so it is used only where the two agree.
    if (overlay && MapsManager::GetSceneIndexOfMap(map) == sceneIndex)
        overlay->LoadScene(map);
    else
        engine::Engine::Get().LoadScene(sceneIndex);
}

void RoomSceneFollower::SceneLoaded(int buildIndex) {
    // Scenes loaded for other reasons, or for a request since replaced, are ignored.
    if (!loading || *loading != buildIndex) return;
    loading.reset();
    builtAtFrame = engine::Engine::Get().GetTime().frameCount;
}

void RoomSceneFollower::EndOfFrame() {
    // The scene is built at the end of a frame; the frame after it is its first.
    if (!builtAtFrame || engine::Engine::Get().GetTime().frameCount <= *builtAtFrame) return;
    // Reset before the report, so each load is reported at most once.
    builtAtFrame.reset();
    ConnectionManager* manager = ConnectionManager::get();
    if (!manager) return;
    manager->Client().ReportSceneStarted();
    engine::Log("Multiplayer: the room's scene " + std::to_string(engine::Engine::Get().ActiveSceneBuildIndex()) +
                " has run its first frame");
}

}  // namespace kestrel
