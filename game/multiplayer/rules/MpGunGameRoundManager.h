#pragma once

#include "engine/time/Coroutine.h"
#include "game/match/gungame/GunGameRoundManager.h"
#include "game/multiplayer/rules/MpRulesLink.h"

namespace kestrel {

// The online weapon ladder. Levels travel as each player's own "plrgglvl", raised by the killer's
// client from the kills its record holds when the death is announced; the master ends the match
// for everybody once someone passes the last level or a side has gone.
class MpGunGameRoundManager : public GunGameRoundManager, public MpRulesLink {
public:
    static constexpr float kRespawnDelay = 2;
    static constexpr float kEndDelay = 0.5f;

    MpGunGameRoundManager() : GunGameRoundManager(Kind::OnlineGunGame) {}

    void Awake() override;
    void OnDestroy() override;

    void OnSceneLoaded() override;
    // What "StartGame" runs on every client: the match starts.
    void StartGame() override;
    void OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) override;
    bool CheckEndGame() override;
    void OnGameEnd() override;

    // The roster calls it when a "plrgglvl" change arrives.
    void UpdatePlayerGGLevel(int actorId, int level) override;
    void DelayedRespawnPlayer(int killedActorId) override;
    void DelayedEndGame() override;

    // On the master client: "StartGame" to all.
    void MasterStartGame();
    // No record of the side still in the room, while the roster holds more than one record.
    bool IsTeamLeft(Team team) const;

protected:
    int PlayersCount() const override { return RoomPlayersCount(); }

private:
    engine::Coroutine RespawnSequence();
    // Writes the local player's level when it differs from its record's.
    void WriteOwnLevel(int level) const;

    bool endGameStarted = false;
};

}  // namespace kestrel
