#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Coroutine.h"

#include "game/catalogue/Plant.h"
#include "game/catalogue/Team.h"
#include "game/foundation/listeners/IOnBombDefused.h"
#include "game/foundation/listeners/IOnBombPlanted.h"
#include "game/foundation/listeners/IOnRoundTimeChange.h"
#include "game/match/RoundManager.h"

namespace kestrel {

// Base of the classic-mode rules (offline and online): the round state the bomb sites, the bots,
// the top bar and the round-end panel read.
class ClassicRoundManager : public RoundManager, public IOnBombPlanted, public IOnBombDefused {
public:
    using RoundManager::RoundManager;

    virtual int GetTeamWinsCount(Team team) const = 0;
    virtual bool IsRoundEnded() const = 0;
    virtual int GetRemainingTime() const = 0;
    virtual int GetMaxRoundsCount() const = 0;
    virtual bool IsBombPlanted() const = 0;
    virtual bool IsBombDefused() const = 0;
    void OnBombPlanted(Plant plant) override = 0;
    void OnBombDefused() override = 0;
    virtual void CheckRoundEnd() = 0;
    virtual void OnRoundEnd(Team winnerTeam) = 0;

    int GetCompleteRoundsCount() const { return GetTeamWinsCount(Team::CT) + GetTeamWinsCount(Team::T); }

    void AddRoundTimeListener(IOnRoundTimeChange* listener);
    void RemoveRoundTimeListener(IOnRoundTimeChange* listener);

protected:
    // A round's start on this client: the music out, a fresh match interface, the bodies, the
    // HUD's counts. Then the subclass starts its clock and AnnounceRound() follows.
    void SpawnRound();
    // Gathers the round-time listeners and announces IOnRoundStart.
    void AnnounceRound();
    // The break after a round: the winner's text, the round-end panel with the score (a failure
    // there is logged and the break goes on), the bodies removed; `afterScore` and `afterClear`
    // are the waits after the score and after the removal.
    engine::Coroutine RoundBreak(Team winnerTeam, float afterScore, float afterClear);

    // Tells every listener still alive of a tick.
    void NotifyRoundTime(int remainingTime, bool bombPlanted);
    void ReplaceRoundTimeListeners(const std::vector<IOnRoundTimeChange*>& listeners);

    // The component behind each listener, so that one destroyed since is skipped.
    std::vector<std::pair<engine::Ref<engine::Component>, IOnRoundTimeChange*>> roundTimeChangeListeners;
};

}  // namespace kestrel
