#pragma once

#include <functional>

#include "engine/time/Coroutine.h"
#include "game/match/classic/ClassicRoundManager.h"
#include "game/multiplayer/rules/MpRulesLink.h"

namespace kestrel {

// The online bomb mode. The round state lives in the room's properties, which the master client
// alone writes; every client runs the same clock and sequences and derives the round ends from
// the win counts' changes, so authority moves with the master role.
class MpClassicRoundManager : public ClassicRoundManager, public MpRulesLink {
public:
    static constexpr int kMaxRounds = 8;
    static constexpr int kRoundTime = 120;
    static constexpr int kBombTime = 45;
    static constexpr int kKillReward = 400;
    static constexpr int kWinReward = 2000;
    static constexpr int kLoseReward = 1400;
    static constexpr float kTick = 1;
    static constexpr float kEndDelay = 2;

    MpClassicRoundManager() : ClassicRoundManager(Kind::OnlineClassic) {}

    void Awake() override;
    void OnDestroy() override;

    void OnSceneLoaded() override;
    // What "StartGame" runs on every client: a round starts.
    void StartGame() override;
    void OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) override;
    bool CheckEndGame() override;
    void OnGameEnd() override;

    int GetTeamWinsCount(Team team) const override;
    bool IsRoundEnded() const override;
    int GetRemainingTime() const override;
    int GetMaxRoundsCount() const override { return kMaxRounds; }
    bool IsBombPlanted() const override;
    bool IsBombDefused() const override;
    void OnBombPlanted(Plant plant) override;
    void OnBombDefused() override;
    // The master's decision; records the win by writing the winner's count.
    void CheckRoundEnd() override;
    void OnRoundEnd(Team winnerTeam) override;

    // On the master client: the round state reset, then "StartGame" to all.
    void MasterStartGame();
    bool IsTeamLeft(Team team) const;
    // The clock's next tick, one second of game time from now.
    void UpdateTime();
    // Runs `action` with the new value when `key` is among the changed keys.
    static void CheckRoomProperty(const rooms::Table& changed, const char* key,
                                  const std::function<void(const rooms::Value&)>& action);

    void OnRoomPropertiesUpdate(const rooms::Table& changed) override;

protected:
    int PlayersCount() const override { return RoomPlayersCount(); }

private:
    void Tick(int clock);
    engine::Coroutine DelayedRestart(Team winnerTeam);

    // Set when this client, as master, wrote a win: a second check before "rndend" comes back
    // true must not record another win for the same round. Cleared at the next round start.
    bool winWritten = false;
    // Set when this client handled the round's end; a master that left before writing "rndend"
    // must not leave the new master's clock deciding the same round again.
    bool roundEndHandled = false;
    bool endGameStarted = false;
    // Each round start begins a new clock; a tick of an older one ends its chain.
    int clock = 0;
    engine::CoroutineId restart = 0;
    bool breakOver = false;
};

}  // namespace kestrel
