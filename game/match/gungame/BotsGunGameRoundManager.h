#pragma once

#include "engine/time/Coroutine.h"
#include "game/match/gungame/GunGameRoundManager.h"

namespace kestrel {

class CharacterBehaviour;

// The offline weapon ladder against bots: every kill may lift the killer a level and hands out
// that level's weapon; the dead come back 2 s later; the first kill past the last level ends the
// match 2 s after it.
class BotsGunGameRoundManager : public GunGameRoundManager {
public:
    static constexpr int kKillReward = 400;
    static constexpr float kRespawnDelay = 2;
    // Between taking down the spectator's top bar and the fresh interface.
    static constexpr float kInterfaceDelay = 0.25f;
    static constexpr float kEndDelay = 2;
    static constexpr int kLocalActorId = 0;

    BotsGunGameRoundManager() : GunGameRoundManager(Kind::OfflineGunGame) {}

    void OnSceneLoaded() override;
    void StartGame() override;
    void OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) override;
    bool CheckEndGame() override;
    void OnGameEnd() override;

    void UpdatePlayerGGLevel(int actorId, int level) override;
    void DelayedRespawnPlayer(int killedActorId) override;
    void DelayedEndGame() override;

    void OnDestroy() override;

protected:
    int PlayersCount() const override;

private:
    engine::Coroutine RespawnSequence(int killedActorId);
    engine::Coroutine EndGameSequence();
    // The level's weapon into the live body's hands.
    static void GiveLadderWeapon(CharacterBehaviour& body, int level);
};

}  // namespace kestrel
