/*
 * Takes an online match to the results scene as soon as its room or connection is gone. Awake
 * starts listening and notes the traffic, clock and win counts; Start catches a room lost during
 * loading; afterwards the room client's events drive it. These paths meet in LeaveToResults, and
 * the `leaving` flag lets only the first one through. What the match produced goes into
 * OnlineMatchEnd and, if the rules have not ended, into GameResultsHolder.
 */
#include "game/multiplayer/scene/GameConnectionManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/LoadingManager.h"
#include "game/match/PlayersManager.h"
#include "game/match/RoundManager.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/scene/OnlineMatchEnd.h"
#include "rooms/transport/DisconnectCause.h"

namespace kestrel {

void GameConnectionManager::Awake() {
    ConnectionManager* manager = ConnectionManager::get();
    if (!manager) return;
    manager->Client().AddCallbackTarget(*this);
    // OnDestroy removes the callback target only if this was set, that is, only if Awake added it.
    listening = true;
    if (!GameInfo::Get().isMp) return;
    // Clears the previous match's ending and rates, so they cannot be taken for this one's.
    OnlineMatchEnd::Get() = {};
    trafficAtStart = manager->Client().Traffic();
    startTime = engine::Time::time();
    ctWins = Extensions::GetTeamWinsCount(manager->Client(), Team::CT);
    tWins = Extensions::GetTeamWinsCount(manager->Client(), Team::T);
}

void GameConnectionManager::Start() {
    if (!GameInfo::Get().isMp || leaving) return;
    ConnectionManager* manager = ConnectionManager::get();
    // The usual case: still in the room, so the later events will tell when it ends.
    if (manager && manager->Client().InRoom()) return;
    engine::LogWarning("the room was lost while the map loaded: the online match ends before it began");
    // Still connected means only the room is gone, which counts as "left".
    LeaveToResults(manager && manager->Client().IsConnected() ? "left" : "disconnected: while loading");
}

void GameConnectionManager::OnDestroy() {
    if (!listening) return;
    listening = false;
    if (ConnectionManager* manager = ConnectionManager::get()) manager->Client().RemoveCallbackTarget(*this);
}

void GameConnectionManager::OnDisconnected(rooms::DisconnectCause cause) {
    if (!GameInfo::Get().isMp || leaving) return;
    const std::string why = rooms::DisconnectCauseName(cause);
    // Said on the terminal too: the player (or the test) should see why the match stopped.
    engine::LogWarning("the connection to the room service is lost (" + why +
                       "): the online match ends here and the results keep what was played");
    LeaveToResults("disconnected: " + why);
}

void GameConnectionManager::OnLeftRoom() {
    if (!GameInfo::Get().isMp || leaving) return;
    // The rules mark themselves ended before they leave the room, and that is what tells
    // "finished" from a player walking out.
    const RoundManager* rules = engine::Engine::Get().FindObjectOfType<RoundManager>(true);
    LeaveToResults(rules && rules->IsGameEnded() ? "finished" : "left");
}

void GameConnectionManager::OnRoomPropertiesUpdate(const rooms::Table&) {
    ConnectionManager* manager = ConnectionManager::get();
    if (!manager) return;
    ctWins = Extensions::GetTeamWinsCount(manager->Client(), Team::CT);
    tWins = Extensions::GetTeamWinsCount(manager->Client(), Team::T);
}

void GameConnectionManager::LeaveToResults(const std::string& ending) {
    // Set before anything else, so a disconnect that follows leaving the room does not load the
    // results twice.
    leaving = true;
    OnlineMatchEnd& end = OnlineMatchEnd::Get();
    end.ending = ending;
    // Without elapsed game time there is nothing to divide by, and the rates stay at the 0 set in
    // Awake.
    if (ConnectionManager* manager = ConnectionManager::get(); manager && engine::Time::time() > startTime) {
        const rooms::LinkTraffic now = manager->Client().Traffic();
        const double seconds = engine::Time::time() - startTime;
        // The counters run for the client's whole life, so the value at the start is taken off:
        // 10,000 bytes then and 70,000 now over 60 seconds give 1,000 per second.
        end.upBytesPerSecond = static_cast<double>(now.bytesSent - trafficAtStart.bytesSent) / seconds;
        end.downBytesPerSecond = static_cast<double>(now.bytesReceived - trafficAtStart.bytesReceived) / seconds;
        engine::Log("Multiplayer: the match's traffic: up " + std::to_string(static_cast<int>(end.upBytesPerSecond)) +
                    " B/s, down " + std::to_string(static_cast<int>(end.downBytesPerSecond)) +
                    " B/s (message bytes per game second)");
    }
    const RoundManager* rules = engine::Engine::Get().FindObjectOfType<RoundManager>(true);
    // Rules that have ended hand over their own records, so this copy is for a match cut short.
    if (!rules || !rules->IsGameEnded()) KeepMatchSoFar();
    engine::Log("Multiplayer: the online match goes to its results (" + ending + ")");
    if (LoadingManager* overlay = LoadingManager::get())
        overlay->LoadScene(Map::Result);
    else
        engine::Engine::Get().LoadScene(MapsManager::GetSceneIndexOfMap(Map::Result));
}

void GameConnectionManager::KeepMatchSoFar() const {
    GameResultsHolder& results = GameResultsHolder::Get();
    if (const PlayersManager* roster = PlayersManager::Get()) results.playersDatas = roster->GetPlayersData();
    // The win counts belong to classic matches.
    if (GameInfo::Get().gameMode != GameMode::Classic) return;
    // The results call CT blue and T red.
    results.blueWinsCount = ctWins;
    results.redWinsCount = tWins;
}

}  // namespace kestrel
