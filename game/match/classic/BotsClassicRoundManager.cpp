/*
 * Runs the match as a loop: StartGame resets the round and starts a one-second tick, and ticks,
 * deaths and defuses lead to CheckRoundEnd. Once that finds a winner, OnRoundEnd books scores and
 * coins and starts either DelayedRestart, which calls StartGame again, or DelayedEndGame, which
 * leads to the result scene. roundEnded ties this together: while it is set, ticks stop and no
 * second end is accepted. Wins and completed rounds carry over between rounds.
 */
#include "game/match/classic/BotsClassicRoundManager.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/LoadingManager.h"
#include "game/match/PatrolPoint.h"
#include "game/match/PlayersManager.h"
#include "game/match/bomb/BombPlaceManager.h"

namespace kestrel {

using namespace engine;

void BotsClassicRoundManager::OnSceneLoaded() {
    StartGame();
}

void BotsClassicRoundManager::StartGame() {
    // Lets the clock run again. The break lasts 5.8 s and the last pending tick comes within 1 s,
    // so the old chain has died by now; with a break shorter than a tick, two chains would count
    // down at once.
    roundEnded = false;
    bombPlanted = false;
    bombDefused = false;
    canSkipGame = false;
    gameStarted = true;
    remainingTime = kRoundTime;
    SpawnRound();
    UpdateTime();
    AnnounceRound();
}

void BotsClassicRoundManager::UpdateTime() {
    Ref<BotsClassicRoundManager> self(this);
    // The chain outlives nothing: a tick after the rules are gone finds no one to act on.
    Util::Delayed(kTick, [self] {
        if (BotsClassicRoundManager* rules = self.Get()) rules->Tick();
    });
}

void BotsClassicRoundManager::Tick() {
    if (roundEnded) return;
    remainingTime -= 1;
    // Scheduled before CheckRoundEnd, so one tick is still pending when the round ends here; the
    // check at the top drops it.
    UpdateTime();
    NotifyRoundTime(remainingTime, bombPlanted);
    CheckRoundEnd();
}

void BotsClassicRoundManager::OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) {
    PlayersManager* roster = PlayersManager::Get();
    if (!roster) return;
    std::shared_ptr<PlayerData> killed = roster->GetPlayerData(killedActorId);
    std::shared_ptr<PlayerData> killer = roster->GetPlayerData(killerActorId);
    if (killed) {
        // Must precede CheckRoundEnd below, which counts the living by this flag.
        killed->dead = true;
        killed->deaths += 1;
    }
    if (killerActorId != -1 && killer) {
        killer->kills += 1;
        if (headshot) killer->headshots += 1;
        killer->coins += kKillReward;
    }
    MatchHud::UpdateCoinsText();
    MatchHud::UpdateTeamBalance();
    if (killer && killed) MatchHud::AddKillInfo(*killer, *killed, headshot);
    CheckRoundEnd();
}

bool BotsClassicRoundManager::CheckEndGame() {
    // All eight rounds are played, even at 5 to 0: the eighth OnRoundEnd raises the count from 7
    // to 8 just before asking here.
    return completeRoundsCount >= GetMaxRoundsCount();
}

void BotsClassicRoundManager::OnGameEnd() {
    Log("game ended");
    gameEnded = true;
    GameResultsHolder& results = GameResultsHolder::Get();
    if (PlayersManager* roster = PlayersManager::Get()) results.playersDatas = roster->GetPlayersData();
    results.blueWinsCount = ctWinsCount;
    results.redWinsCount = tWinsCount;
    if (LoadingManager* loading = LoadingManager::get())
        loading->LoadScene(Map::Result);
    else
        Engine::Get().LoadScene(MapsManager::GetSceneIndexOfMap(Map::Result));
}

void BotsClassicRoundManager::OnBombPlanted(Plant) {
    bombPlanted = true;
    // Replaces the time left rather than adding to it: a plant at 10 s gains 35 s, one at 100 s
    // cuts 55 s.
    remainingTime = kBombTime;
}

void BotsClassicRoundManager::OnBombDefused() {
    bombDefused = true;
    CheckRoundEnd();
}

void BotsClassicRoundManager::SetCanSkip(bool value) {
    // Takes effect at the next tick, death or defuse, whichever reaches CheckRoundEnd first.
    if (!canSkipGame) canSkipGame = value;
}

void BotsClassicRoundManager::CheckRoundEnd() {
    if (roundEnded) return;
    if (canSkipGame) {
        EndRound(Util::RandomBool(0.5f) ? Team::T : Team::CT, RoundEndReason::Skipped);
        return;
    }
    int aliveT = 0, aliveCT = 0;
    if (PlayersManager* roster = PlayersManager::Get()) {
        for (const auto& record : roster->GetPlayersData()) {
            if (record->dead) continue;
            if (record->team == Team::T) ++aliveT;
            if (record->team == Team::CT) ++aliveCT;
        }
    }
    // With the bomb down, killing all T is not enough, as it must still be defused; killing all CT
    // ends the round either way. If nobody is left alive, or there is no roster, CT gets the
    // round.
    if (aliveCT == 0 || (aliveT == 0 && !bombPlanted)) {
        EndRound(aliveT > 0 ? Team::T : Team::CT, RoundEndReason::Elimination);
        return;
    }
    if (bombDefused) {
        EndRound(Team::CT, RoundEndReason::Defuse);
        return;
    }
    if (remainingTime > 0) return;
    EndRound(bombPlanted ? Team::T : Team::CT,
             bombPlanted ? RoundEndReason::Explosion : RoundEndReason::TimeOut);
    // Has to come after EndRound: roundEnded is then set, so deaths in the blast cannot turn the
    // explosion into an elimination.
    if (bombPlanted) ExplodeBomb();
}

const char* BotsClassicRoundManager::RoundEndName(RoundEndReason reason) {
    switch (reason) {
        case RoundEndReason::Skipped: return "skipped";
        case RoundEndReason::Elimination: return "elimination";
        case RoundEndReason::Defuse: return "defuse";
        case RoundEndReason::Explosion: return "explosion";
        case RoundEndReason::TimeOut: return "time";
        case RoundEndReason::Other: break;
    }
    return "other";
}

void BotsClassicRoundManager::EndRound(Team winnerTeam, RoundEndReason reason) {
    // Travels in a field because the inherited OnRoundEnd takes just the winner; a direct call to
    // OnRoundEnd is recorded as Other.
    endingReason = reason;
    OnRoundEnd(winnerTeam);
    endingReason = RoundEndReason::Other;
}

void BotsClassicRoundManager::ExplodeBomb() {
    BombPlaceManager* sites = BombPlaceManager::get();
    PatrolPoint* point = sites ? sites->GetBombPatrolPoint() : nullptr;
    if (!point) return;
    Vector3 centre = point->GetTransform()->Position();
    if (auto* sounds = Engine::Get().FindObjectOfType<ShotSoundManager>()) sounds->MakeBombBangSound(centre);
    // Held as Refs, which read as null once a body is destroyed, where raw pointers would dangle.
    std::vector<Ref<CharacterBehaviour>> bodies;
    for (CharacterBehaviour* body : Engine::Get().FindObjectsOfType<CharacterBehaviour>())
        bodies.emplace_back(body);
    for (const auto& ref : bodies) {
        CharacterBehaviour* body = ref.Get();
        if (!body) continue;  // a death earlier in the blast may have removed it
        HealthManager* health =
            body->healthManager ? body->healthManager.Get() : body->GetComponent<HealthManager>();
        if (!health) continue;
        // At distance 10 the damage is 2000 / 10 = 200, at 30 it is 66 after truncation, and
        // beyond 2000 it is 0.
        float distance = glm::length(body->GetTransform()->Position() - centre);
        // Standing on the bomb point counts as very close, not as a division by zero.
        int damage = static_cast<int>(kBlastFactor / std::max(distance, 0.01f));
        // -1 names no killer, so OnPlayerDeath credits no kill or coins for it.
        health->OnDamage(damage, -1, false);
    }
}

void BotsClassicRoundManager::OnRoundEnd(Team winnerTeam) {
    if (roundEnded) return;
    roundEnded = true;
    roundEndReasons.push_back(endingReason);
    GameResultsHolder::Get().roundEnds[RoundEndName(endingReason)] += 1;
    if (winnerTeam == Team::T)
        tWinsCount += 1;
    else if (winnerTeam == Team::CT)
        ctWinsCount += 1;
    completeRoundsCount += 1;
    if (PlayersManager* roster = PlayersManager::Get())
        for (const auto& record : roster->GetPlayersData())
            record->coins += record->team == winnerTeam ? kWinReward : kLoseReward;
    if (CheckEndGame())
        StartCoroutine(this, DelayedEndGame());
    else
        StartCoroutine(this, DelayedRestart(winnerTeam));
}

Coroutine BotsClassicRoundManager::DelayedRestart(Team winnerTeam) {
    co_await RoundBreak(winnerTeam, 1.0f, 1.7f);
    StartGame();
}

Coroutine BotsClassicRoundManager::DelayedEndGame() {
    co_await WaitForSeconds{kEndDelay};
    OnGameEnd();
}

void BotsClassicRoundManager::OnDestroy() {
    // Makes late calls to CheckRoundEnd or OnRoundEnd return at once during teardown.
    roundEnded = true;
    gameEnded = true;
}

int BotsClassicRoundManager::PlayersCount() const {
    PlayersManager* roster = PlayersManager::Get();
    return roster ? static_cast<int>(roster->GetPlayersData().size()) : 0;
}

}  // namespace kestrel
