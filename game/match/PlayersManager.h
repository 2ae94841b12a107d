#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Coroutine.h"
#include "game/catalogue/Team.h"
#include "game/combat/health/ICombatRoster.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

class CharacterBehaviour;
class SpawnPoint;

// The roster of a match: the records that outlive the bodies, the scene's spawn points for the
// mode with their claims, and the live bodies.
class PlayersManager : public engine::Behaviour, public ICombatRoster {
public:
    // How long a spawn point stays claimed after a body appeared on it.
    static constexpr float kClaimTime = 3;

    using SpawnPointClaim = std::pair<engine::Ref<SpawnPoint>, bool>;

    virtual void Spawn() = 0;
    virtual void SpawnCharacter(int actorId) = 0;
    // Removes every body (between rounds).
    virtual void ClearSpawned() = 0;

    // The roster of the running match (ICombatRoster::Get()), or none.
    static PlayersManager* Get();

    const std::vector<std::shared_ptr<PlayerData>>& GetPlayersData() const { return playersData; }
    std::vector<std::shared_ptr<PlayerData>>& GetPlayersData() { return playersData; }
    const std::vector<SpawnPointClaim>& GetSpawnPoints() const { return spawnPoints; }
    // The live bodies; destroyed ones are skipped.
    std::vector<CharacterBehaviour*> GetCharacters() const;
    // Every live body, in the same order, read in place: `visit` must not spawn or remove bodies.
    template <class F>
    void ForEachCharacter(F&& visit) const {
        for (const auto& c : characters)
            if (CharacterBehaviour* body = c.Get()) visit(body);
    }
    // The first live body, in the same order, for which `match` holds, or none; the list is read
    // in place (the bots ask many times a second), so `match` must not spawn or remove bodies.
    template <class F>
    CharacterBehaviour* FindCharacter(F&& match) const {
        for (const auto& c : characters)
            if (CharacterBehaviour* body = c.Get(); body && match(*body)) return body;
        return nullptr;
    }
    // -1 gives a fresh "bomb" record of T that is not in the roster; an unknown id gives none.
    std::shared_ptr<PlayerData> GetPlayerData(int actorId) const override;
    // The live body of a record, or none.
    CharacterBehaviour* GetCharacterOf(int actorId) const override;

    void OnCharacterSpawned(CharacterBehaviour* character) override;
    void OnCharacterDestroy(CharacterBehaviour* character) override;

    void Awake() override;

    // Online rosters say so; the search of Get() prefers offline ones.
    bool IsOnline() const override { return false; }

protected:
    // Claims the point now and frees it kClaimTime seconds later.
    void ClaimSpawnPoint(SpawnPoint* point);
    bool IsClaimed(const SpawnPoint* point) const;
    // The point of `team` whose claim is oldest, or none when the side has no point. Gun-game
    // respawns use it when a short life left every point of the side still claimed.
    SpawnPoint* OldestClaimedPoint(Team team) const;

    std::vector<std::shared_ptr<PlayerData>> playersData;
    std::vector<SpawnPointClaim> spawnPoints;
    std::vector<engine::Ref<CharacterBehaviour>> characters;

private:
    engine::Coroutine ReleaseClaim(engine::Ref<SpawnPoint> point);
    // When each point was last claimed, so that an older release leaves a newer claim alone.
    std::unordered_map<const SpawnPoint*, float> claimTimes;
};

}  // namespace kestrel
