/*
 * Does the bookkeeping shared by rosters: lookups of records and live bodies, and timed claims on
 * spawn points. Awake collects the points that serve the current mode; a derived class then spawns
 * a body and calls ClaimSpawnPoint and OnCharacterSpawned. Each claim starts a coroutine that
 * frees the point later, and claimTimes lets that coroutine notice a newer claim.
 */
#include "game/match/PlayersManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/time/Coroutine.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/GameInfo.h"
#include "game/match/SpawnPoint.h"

namespace kestrel {

using namespace engine;

PlayersManager* PlayersManager::Get() {
    // Gives null both when there is no roster and when the roster is not a PlayersManager.
    return dynamic_cast<PlayersManager*>(ICombatRoster::Get());
}

void PlayersManager::Awake() {
    for (SpawnPoint* point : Engine::Get().FindObjectsOfType<SpawnPoint>())
        if (point->IsAvailableIn(GameInfo::Get().gameMode))
            spawnPoints.emplace_back(Ref<SpawnPoint>(point), false);
}

std::vector<CharacterBehaviour*> PlayersManager::GetCharacters() const {
    std::vector<CharacterBehaviour*> out;
    for (const auto& c : characters)
        if (c) out.push_back(c.Get());
    return out;
}

std::shared_ptr<PlayerData> PlayersManager::GetPlayerData(int actorId) const {
    if (actorId == -1) return std::make_shared<PlayerData>("bomb", Team::T, -1);
    for (const auto& record : playersData)
        if (record->actorId == actorId) return record;
    return nullptr;
}

CharacterBehaviour* PlayersManager::GetCharacterOf(int actorId) const {
    for (const auto& c : characters)
        if (c && c->playerData && c->playerData->actorId == actorId) return c.Get();
    return nullptr;
}

void PlayersManager::OnCharacterSpawned(CharacterBehaviour* character) {
    // Null and repeated registrations are ignored, so a body is listed once.
    if (!character || std::any_of(characters.begin(), characters.end(), [&](const auto& c) { return c.Get() == character; }))
        return;
    characters.emplace_back(character);
}

void PlayersManager::OnCharacterDestroy(CharacterBehaviour* character) {
    // References whose body is already gone are swept out in the same pass.
    characters.erase(std::remove_if(characters.begin(), characters.end(),
                                    [&](const auto& c) { return !c || c.Get() == character; }),
                     characters.end());
}

void PlayersManager::ClaimSpawnPoint(SpawnPoint* point) {
    for (auto& [p, claimed] : spawnPoints)
        if (p.Get() == point) claimed = true;
    claimTimes[point] = Time::time();
    StartCoroutine(this, ReleaseClaim(Ref<SpawnPoint>(point)));
}

// For a point claimed at 10 s and again at 12 s, the first release at 13 s sees an age of 1, below
// 3, and leaves the claim; the second frees it at 15 s. The small margin keeps float rounding from
// making a due release look too early.
Coroutine PlayersManager::ReleaseClaim(Ref<SpawnPoint> point) {
    co_await WaitForSeconds{kClaimTime};
    // A newer claim of the same point keeps it until its own release.
    if (Time::time() - claimTimes[point.Get()] < kClaimTime - 1e-4f) co_return;
    for (auto& [p, claimed] : spawnPoints)
        if (p.Get() == point.Get()) claimed = false;
}

SpawnPoint* PlayersManager::OldestClaimedPoint(Team team) const {
    SpawnPoint* oldest = nullptr;
    float oldestTime = 0;
    for (const auto& [p, claimed] : spawnPoints) {
        if (!p || p->team != team) continue;
        auto it = claimTimes.find(p.Get());
        // A point that was never claimed counts as -1, earlier than any claim time, so it wins
        // over claimed ones. On equal times the point earlier in the list stays chosen.
        float time = it == claimTimes.end() ? -1.f : it->second;
        if (!oldest || time < oldestTime) {
            oldest = p.Get();
            oldestTime = time;
        }
    }
    return oldest;
}

bool PlayersManager::IsClaimed(const SpawnPoint* point) const {
    for (const auto& [p, claimed] : spawnPoints)
        if (p.Get() == point) return claimed;
    // A point outside the list counts as unclaimed.
    return false;
}

}  // namespace kestrel
