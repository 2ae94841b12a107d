/*
 * Builds the roster of records once, then gives each record a body whenever Spawn runs. A spawn
 * picks a point of the record's side, instantiates the template there, links body and record, and
 * finally claims the point and registers the body through the base class. Records outlive bodies:
 * ClearSpawned removes only the bodies, so the next Spawn reuses the same records and clears their
 * dead flag. The base class must have collected the spawn points before the roster is built,
 * because the number of bots is derived from them.
 */
#include "game/match/BotsPlayersManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/catalogue/Nicknames.h"
#include "game/combat/LaddersManager.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/SpawnPoint.h"
#include "game/profile/PrefsManager.h"
#include "game/progression/RankManager.h"

namespace kestrel {

using namespace engine;

namespace {

std::string LocalNickname() { return PrefsManager::HasStore() ? PrefsManager::GetNickname() : "Player"; }

}  // namespace

void BotsPlayersManager::Spawn() {
    CreatePlayersData();
    SpawnPlayers();
}

void BotsPlayersManager::CreatePlayersData() {
    // A filled roster is kept, so later rounds reuse the same records and ids.
    if (!playersData.empty()) return;
    // The local player goes in first with id 0: SpawnCharacter tells it from the bots by that id,
    // and the size-based ids of the bots then start at 1.
    playersData.push_back(std::make_shared<PlayerData>(LocalNickname(), GameInfo::Get().playerTeam, 0));
    CreateTeamPlayersData(Team::CT);
    CreateTeamPlayersData(Team::T);
}

void BotsPlayersManager::CreateTeamPlayersData(Team team) {
    // The first point of the player's side gets no bot. With 5 CT and 5 T points and a CT player,
    // CT gets 4 bots and T gets 5, which makes 10 records with ids 0 to 9.
    bool skipPlayersPlace = team == GameInfo::Get().playerTeam;
    for (const auto& [point, claimed] : spawnPoints) {
        if (!point || point->team != team) continue;
        if (skipPlayersPlace) {
            skipPlayersPlace = false;
            continue;
        }
        int actorId = static_cast<int>(playersData.size());
        playersData.push_back(std::make_shared<PlayerData>(Nicknames::GetRandomNickName(), team, actorId));
    }
}

void BotsPlayersManager::SpawnPlayers() {
    // By id, so that nothing a spawn does to the roster can upset the loop.
    std::vector<int> ids;
    for (const auto& record : playersData) ids.push_back(record->actorId);
    for (int id : ids) SpawnCharacter(id);
}

void BotsPlayersManager::SpawnCharacter(int actorId) {
    std::shared_ptr<PlayerData> record = GetPlayerData(actorId);
    // The sign check matters for -1, for which GetPlayerData returns a fresh bomb record instead
    // of null.
    if (!record || actorId < 0) return;
    if (actorId == 0)
        SpawnPlayer(record);
    else
        SpawnBot(record);
}

void BotsPlayersManager::ReportNoSpawnPoint(const PlayerData& record) {
    int side = static_cast<int>(record.team);
    // The team value indexes a three-entry array, so a value outside 0 to 2 returns before the
    // lookup and logs nothing.
    if (side < 0 || side > 2 || reportedMissing[side]) return;
    reportedMissing[side] = true;
    // Without a body the record counts as dead, so it cannot keep a round alive.
    LogWarning("No free spawn point for " + record.nickname + " of " + std::string(ToString(record.team)) +
        "; the round goes on without that body");
}

void BotsPlayersManager::SpawnPlayer(const std::shared_ptr<PlayerData>& playerData) {
    std::vector<SpawnPoint*> free;
    for (const auto& [point, claimed] : spawnPoints)
        if (point && !claimed && point->team == playerData->team) free.push_back(point.Get());
    // The player gets a random free point, while a bot takes the first free one in list order.
    SpawnPoint* point = free.empty() ? RespawnPointWhenAllClaimed(playerData->team) : Util::Random(free);
    if (!point) {
        ReportNoSpawnPoint(*playerData);
        playerData->dead = true;
        return;
    }
    GameObject* body = Instantiate(kPlayerTemplate, point->GetTransform()->Position(), Quaternion(1, 0, 0, 0));
    auto* character = body ? body->GetComponent<Character>() : nullptr;
    if (!character) {
        if (body) Destroy(body);
        LogError(std::string("BotsPlayersManager: \"") + kPlayerTemplate + "\" has no Character");
        return;
    }
    PlayerHolder::Get().player.Reset(character);
    character->playerData = playerData;
    // The body's template has no weapon drops of its own.
    if (!body->GetComponent<DropWeaponManager>()) body->AddComponent<DropWeaponManager>();
    playerData->rankNumber = RankManager::GetCurrentRankNumber();
    playerData->dead = false;
    playerData->canPlantBomb = playerData->team == Team::T;
    playerData->canDefuseBomb = playerData->team == Team::CT;
    // Shares the roster's record instead of copying it, so changes made to it during the match are
    // visible through the results holder too.
    GameResultsHolder::Get().myPlayerData = playerData;
    Util::SetLayer(body->GetTransform(), 0);

    std::vector<SpawnPoint*> opponents;
    // Searches the scene instead of spawnPoints, so opposing points that do not serve the current
    // mode can also give a direction to face.
    for (SpawnPoint* other : Engine::Get().FindObjectsOfType<SpawnPoint>())
        if (other->team != playerData->team) opponents.push_back(other);
    if (!opponents.empty()) {
        Transform* t = body->GetTransform();
        t->LookAt(Util::Random(opponents)->GetTransform()->Position());
        // Only the yaw is kept; a target higher or lower than the body would otherwise leave it
        // tilted.
        t->SetEulerAngles(Vector3(0, t->EulerAngles().y, 0));
    }
    // The ladders track the local body; nothing climbs yet, but the flag stays true to the map.
    if (LaddersManager* ladders = LaddersManager::get()) ladders->SetPlayer(character);
    // Claimed only once the body exists, so a failed instantiation leaves the point free for
    // another spawn.
    ClaimSpawnPoint(point);
    OnCharacterSpawned(character);
}

void BotsPlayersManager::SpawnBot(const std::shared_ptr<PlayerData>& playerData) {
    // Cleared up front; both failure paths below set it again, so a bot without a body does not
    // count as living.
    playerData->dead = false;
    SpawnPoint* point = nullptr;
    // Each successful spawn claims its point at once, so bots spawned in a row move on to the next
    // free point instead of stacking up on one.
    for (const auto& [p, claimed] : spawnPoints) {
        if (p && !claimed && p->team == playerData->team) {
            point = p.Get();
            break;
        }
    }
    if (!point) point = RespawnPointWhenAllClaimed(playerData->team);
    if (!point) {
        ReportNoSpawnPoint(*playerData);
        playerData->dead = true;
        return;
    }
    float yaw = static_cast<float>(Random::Range(0, 360));
    GameObject* body = Instantiate(kBotTemplate, point->GetTransform()->Position(), math::Euler(0, yaw, 0));
    auto* bot = body ? body->GetComponent<CharacterBehaviour>() : nullptr;
    if (!bot) {
        if (body) Destroy(body);
        playerData->dead = true;
        return;
    }
    bot->playerData = playerData;
    ClaimSpawnPoint(point);
    OnCharacterSpawned(bot);
}

SpawnPoint* BotsPlayersManager::RespawnPointWhenAllClaimed(Team team) const {
    // Classic rounds spawn once per point by construction; a gun-game respawn must not leave its
    // participant out of the match just because the side's claims have not run out yet.
    return GameInfo::Get().gameMode == GameMode::GunGame ? OldestClaimedPoint(team) : nullptr;
}

// Destroys what the scene search finds, not just what the list holds, so character bodies that
// were never registered go as well. Records and spawn point claims stay as they are.
void BotsPlayersManager::ClearSpawned() {
    characters.clear();
    for (CharacterBehaviour* body : Engine::Get().FindObjectsOfType<CharacterBehaviour>(true))
        Destroy(body->GetGameObject());
}

}  // namespace kestrel
