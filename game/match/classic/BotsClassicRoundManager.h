#pragma once

#include <vector>

#include "engine/time/Coroutine.h"
#include "game/match/classic/ClassicRoundManager.h"

namespace kestrel {

// The offline bomb mode: eight rounds of 120 s against bots. A round ends on a wipe-out, a
// defuse or the clock; the bomb, once planted, sets the clock to 45 s and blasts everyone near
// it when it runs out.
class BotsClassicRoundManager : public ClassicRoundManager {
public:
    static constexpr int kRoundTime = 120;
    static constexpr int kBombTime = 45;
    static constexpr int kMaxRounds = 8;
    static constexpr float kTick = 1;
    static constexpr int kKillReward = 400;
    static constexpr int kWinReward = 2000;
    static constexpr int kLoseReward = 1400;
    // Blast damage is kBlastFactor / distance.
    static constexpr float kBlastFactor = 20 * 100;
    static constexpr float kEndDelay = 2;

    // How a round was decided; kept per round for the match's record.
    enum class RoundEndReason { Other, Skipped, Elimination, Defuse, Explosion, TimeOut };
    static const char* RoundEndName(RoundEndReason reason);

    BotsClassicRoundManager() : ClassicRoundManager(Kind::OfflineClassic) {}

    void OnSceneLoaded() override;
    void StartGame() override;
    void OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) override;
    bool CheckEndGame() override;
    void OnGameEnd() override;

    int GetTeamWinsCount(Team team) const override { return team == Team::CT ? ctWinsCount : tWinsCount; }
    bool IsRoundEnded() const override { return roundEnded; }
    int GetRemainingTime() const override { return remainingTime; }
    int GetMaxRoundsCount() const override { return kMaxRounds; }
    bool IsBombPlanted() const override { return bombPlanted; }
    bool IsBombDefused() const override { return bombDefused; }
    void OnBombPlanted(Plant plant) override;
    void OnBombDefused() override;
    void CheckRoundEnd() override;
    void OnRoundEnd(Team winnerTeam) override;

    // Once set, stays set until the next round.
    void SetCanSkip(bool value);

    void OnDestroy() override;

    int completeRoundsCount = 0;
    int ctWinsCount = 0;
    int tWinsCount = 0;
    bool roundEnded = false;
    int remainingTime = kRoundTime;
    bool bombPlanted = false;
    bool bombDefused = false;
    bool canSkipGame = false;
    std::vector<RoundEndReason> roundEndReasons;

protected:
    int PlayersCount() const override;

private:
    void EndRound(Team winnerTeam, RoundEndReason reason);
    RoundEndReason endingReason = RoundEndReason::Other;

    void UpdateTime();
    void Tick();
    void ExplodeBomb();
    engine::Coroutine DelayedRestart(Team winnerTeam);
    engine::Coroutine DelayedEndGame();
};

}  // namespace kestrel
