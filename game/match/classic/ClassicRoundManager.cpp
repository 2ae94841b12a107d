/*
 * Supplies the steps that classic rules share. SpawnRound builds the interface and the players,
 * AnnounceRound then tells the listeners, and RoundBreak fills the pause after a round; a subclass
 * calls them in that order. The list of time listeners is rebuilt by AnnounceRound and read by
 * NotifyRoundTime, which the subclass calls as its clock changes.
 */
#include "game/match/classic/ClassicRoundManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnRoundStart.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/match/PlayersManager.h"
#include "game/match/UiSpawner.h"
#include "game/settings/MusicController.h"

namespace kestrel {

void ClassicRoundManager::AddRoundTimeListener(IOnRoundTimeChange* listener) {
    if (!listener) return;
    for (const auto& [component, l] : roundTimeChangeListeners)
        if (l == listener) return;
    // The Ref tells NotifyRoundTime whether the raw pointer may still be used. The listener has to
    // be a Component, since an entry with a null Ref is skipped.
    roundTimeChangeListeners.emplace_back(
        engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(listener)), listener);
}

void ClassicRoundManager::RemoveRoundTimeListener(IOnRoundTimeChange* listener) {
    auto it = std::find_if(roundTimeChangeListeners.begin(), roundTimeChangeListeners.end(),
                           [&](const auto& entry) { return entry.second == listener; });
    if (it != roundTimeChangeListeners.end()) roundTimeChangeListeners.erase(it);
}

void ClassicRoundManager::ReplaceRoundTimeListeners(const std::vector<IOnRoundTimeChange*>& listeners) {
    roundTimeChangeListeners.clear();
    for (IOnRoundTimeChange* listener : listeners) AddRoundTimeListener(listener);
}

void ClassicRoundManager::NotifyRoundTime(int remainingTime, bool bombPlanted) {
    auto listeners = roundTimeChangeListeners;  // a listener may remove itself
    for (const auto& [component, listener] : listeners)
        if (component) listener->OnRoundTimeChange(remainingTime, bombPlanted);
}

void ClassicRoundManager::SpawnRound() {
    // The menu music fades out for the match and for every round.
    MusicController::Stop();
    if (UiSpawner* ui = UiSpawner::get()) ui->SpawnGameUi();
    if (PlayersManager* roster = PlayersManager::Get()) roster->Spawn();
    // Last, so that the new interface and players are there to be shown.
    MatchHud::UpdateTeamBalance();
    MatchHud::UpdateCoinsText();
}

void ClassicRoundManager::AnnounceRound() {
    // Needs SpawnRound to have run: the interface and bodies created there can hold listeners.
    ReplaceRoundTimeListeners(Util::GetAll<IOnRoundTimeChange>());
    Util::Raise<IOnRoundStart>([](IOnRoundStart& l) { l.OnRoundStart(); });
}

engine::Coroutine ClassicRoundManager::RoundBreak(Team winnerTeam, float afterScore, float afterClear) {
    engine::Log("delayed restart");
    // The fixed waits add up to 3.1 s; with the offline rules' 1.0 and 1.7 the break takes 5.8 s.
    co_await engine::WaitForSeconds{0.4f};
    MatchHud::ShowTeamWinText(winnerTeam);
    co_await engine::WaitForSeconds{2.4f};
    if (UiSpawner* ui = UiSpawner::get()) ui->SpawnRoundEndsUi();
    co_await engine::WaitForSeconds{0.3f};
    // A failed score display must not end the coroutine, or the StartGame that follows in the
    // offline rules would never run.
    try {
        MatchHud::UpdateRoundText(GetTeamWinsCount(Team::CT), GetTeamWinsCount(Team::T), GetMaxRoundsCount());
    } catch (const std::exception& error) {
        engine::Log(std::string("(!) RoundEndUiManager.UpdateRoundText() finished with error: ") + error.what());
    }
    co_await engine::WaitForSeconds{afterScore};
    if (PlayersManager* roster = PlayersManager::Get()) roster->ClearSpawned();
    co_await engine::WaitForSeconds{afterClear};
}

}  // namespace kestrel
