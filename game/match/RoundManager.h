#pragma once

#include "engine/core/Object.h"
#include "game/combat/health/IPlayerDeathListener.h"
#include "game/foundation/RoomCallbacksBehaviour.h"

namespace kestrel {

class ClassicRoundManager;

// Base of the rules objects, through which the rest of the game drives a match.
class RoundManager : public RoomCallbacksBehaviour, public IPlayerDeathListener {
public:
    // Which rules a class is; RoundManager::get() searches the scene in a fixed order of these.
    enum class Kind { OfflineClassic, OfflineGunGame, OnlineClassic, OnlineGunGame };

    explicit RoundManager(Kind kind) : kind(kind) {}

    // Once, on the rules object's first frame; prepares the match and normally calls StartGame().
    virtual void OnSceneLoaded() = 0;
    // Starts the match or a new round.
    virtual void StartGame() = 0;
    // Every death; ids are PlayerData::actorId values.
    virtual void OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) = 0;
    // A body's announcement reaches the rules that get() finds.
    void OnPlayerDied(int killerActorId, int killedActorId, bool headshot) final;
    virtual bool CheckEndGame() = 0;
    // Records the outcome in GameResultsHolder and leaves the match scene.
    virtual void OnGameEnd() = 0;

    // The cached rules object while it lives; else the first found of: online classic, gun game
    // (either), offline classic, offline gun game. None (and "ROUND MANAGER NOT FOUND") without one.
    static RoundManager* get();
    ClassicRoundManager* asClassic();

    bool IsGameStarted() const { return gameStarted; }
    bool IsGameEnded() const { return gameEnded; }
    Kind GetKind() const { return kind; }

    // Runs OnSceneLoaded(), then reports the game start.
    void Start() final;

    bool gameStarted = false;
    bool gameEnded = false;

protected:
    // Players in the match for the game-start report: the room's players online, the roster's
    // entries offline.
    virtual int PlayersCount() const { return 0; }

private:
    Kind kind;
};

}  // namespace kestrel
