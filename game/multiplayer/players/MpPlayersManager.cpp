/*
 * Keeps the records of an online match and spawns this client's own body through the room. Spawn
 * passes the local actor to SpawnCharacter, which gets the record, picks a spawn point of its
 * team, has the room instantiate the body through MpPlayerObjectFactory and then publishes the
 * character. Copies of other players call CreatePlayerData and OnCharacterSpawned themselves when
 * they wake. Property changes and departures update the same shared records, which the HUD refresh
 * follows.
 */
#include "game/multiplayer/players/MpPlayersManager.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/combat/LaddersManager.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/network/NetworkBody.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/RoundManager.h"
#include "game/match/SpawnPoint.h"
#include "game/match/gungame/GunGameRoundManager.h"
#include "game/multiplayer/players/MatchRoom.h"
#include "game/multiplayer/players/MpPlayerObjectFactory.h"
#include "game/multiplayer/players/MpPlayerObjectManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"

namespace kestrel {

using namespace engine;

namespace {

void WarnUnknown(int actorNumber) { Log("WARNING UNKNOWN PLAYER, actorId:" + std::to_string(actorNumber)); }

// Another client's value is outside input: a value of another type changes nothing.
template <class T, class F>
void IfOfType(const rooms::Value& value, F&& apply) {
    // As gives null when the value holds another type, so a text sent as the kill count leaves the
    // old number standing.
    if (const T* typed = value.As<T>()) apply(*typed);
}

}  // namespace

void MpPlayersManager::AddTo(GameObject& gameManager) {
    gameManager.AddComponent<MpPlayersManager>();
    gameManager.AddComponent<MpPlayerObjectFactory>();
}

void MpPlayersManager::Spawn() {
    rooms::RoomClient* client = MatchRoomClient();
    if (!client || !client->InRoom()) {
        Log("MpPlayersManager: not in a room, nothing spawned");
        return;
    }
    SpawnCharacter(client->LocalActor());
}

std::shared_ptr<PlayerData> MpPlayersManager::CreatePlayerData(int actorId) {
    // A known record is reused, so a member's kills and deaths carry over from one body to the
    // next. The number -1 is never answered from the list, just as the callbacks below treat it as
    // unknown.
    if (auto known = GetPlayerData(actorId); known && actorId != -1) return known;
    rooms::RoomClient* client = MatchRoomClient();
    const rooms::RoomPlayer* player = client ? client->FindPlayer(actorId) : nullptr;
    if (!player) return nullptr;
    auto record = std::make_shared<PlayerData>(player->nickname, Extensions::GetTeam(*player), actorId);
    record->rankNumber = Extensions::GetRankNumber(*player);
    // The list, the caller and the character share this one record, so a later property update
    // reaches them all.
    playersData.push_back(record);
    return record;
}

void MpPlayersManager::SpawnCharacter(int actorId) {
    rooms::RoomClient* client = MatchRoomClient();
    // The record is made before the ownership check below, so asking for another member's body
    // still enters that member in the roster.
    std::shared_ptr<PlayerData> record = CreatePlayerData(actorId);
    if (!client || !record) {
        LogWarning("MpPlayersManager: no room member " + std::to_string(actorId) + " to spawn");
        return;
    }
    // Every client spawns its own body only; the others' bodies come from their owners.
    if (actorId != client->LocalActor()) {
        LogWarning("MpPlayersManager: the body of actor " + std::to_string(actorId) + " is its owner's to spawn");
        return;
    }
    // Only the team decides which points qualify; the second value of each entry plays no part
    // here.
    std::vector<SpawnPoint*> points;
    for (const auto& [point, claimed] : spawnPoints)
        if (point && point->team == record->team) points.push_back(point.Get());
    if (points.empty()) {
        LogWarning("MpPlayersManager: no spawn point for " + std::string(ToString(record->team)));
        return;
    }
    SpawnPoint* point = Util::Random(points);
    const Vector3 position = point->GetTransform()->Position();
    // Only the yaw is drawn, in whole degrees, so the body stands upright.
    const Quaternion rotation = math::Euler(0, static_cast<float>(Random::Range(0, 360)), 0);
    rooms::NetworkObject* made = client->Instantiate(kBodyTemplate, {position.x, position.y, position.z},
                                                     {rotation.x, rotation.y, rotation.z, rotation.w});
    GameObject* body = MpPlayerObjectFactory::BodyOf(made);
    // GetCharacter answers only after KeepHalf, so this counts on the room having run
    // OnNetworkCreated by the time Instantiate returns.
    auto* objects = body ? body->GetComponent<MpPlayerObjectManager>() : nullptr;
    auto* character = objects ? dynamic_cast<Character*>(objects->GetCharacter()) : nullptr;
    if (!character) {
        // The body was made through the room, so it is taken back through the room as well and not
        // just destroyed in this scene.
        if (made) client->Destroy(made->Identity().netId);
        LogError(std::string("MpPlayersManager: \"") + kBodyTemplate + "\" made no own Character");
        return;
    }
    PlayerHolder::Get().player.Reset(character);
    GameResultsHolder::Get().myPlayerData = record;
    Log("spawning: " + std::to_string(actorId));
    character->playerData = record;
    // Each side gets one of the two rights: a T record may plant and not defuse, a CT record the
    // reverse. Both are written on every spawn, so a changed team leaves no old right behind.
    record->canPlantBomb = record->team == Team::T;
    record->canDefuseBomb = record->team == Team::CT;
    Util::SetLayer(body->GetTransform(), 0);
    if (LaddersManager* ladders = LaddersManager::get()) ladders->SetPlayer(character);
    // Announced last, when the holder, the record, the rights and the ladders are already in place
    // for whoever reacts to the new character.
    OnCharacterSpawned(character);
}

// Only our own body is destroyed, by its net id through the room. Copies just drop out of the list
// here, since their owners decide when they go.
void MpPlayersManager::ClearSpawned() {
    rooms::RoomClient* client = MatchRoomClient();
    for (CharacterBehaviour* body : GetCharacters()) {
        const NetworkBody* identity = NetworkBody::Of(*body->GetGameObject());
        if (identity && identity->isOwn && client) client->Destroy(identity->netId);
    }
    characters.clear();
}

void MpPlayersManager::CheckPlayerProperty(const rooms::Table& changed, std::string_view key,
                                           const std::function<void(const rooms::Value&)>& action) {
    // A change carries only some keys. One with just a kill count of 3 runs a single action, and
    // the absent fields keep their values.
    if (const rooms::Value* value = changed.Find(rooms::TableKey(key))) action(*value);
}

void MpPlayersManager::OnPlayerPropertiesUpdate(int actorNumber, const rooms::Table& changed) {
    std::shared_ptr<PlayerData> record = GetPlayerData(actorNumber);
    // An update never creates a record: a member whose body has not been seen is logged and
    // skipped, and CreatePlayerData reads the team and rank later.
    if (!record || actorNumber == -1) return WarnUnknown(actorNumber);
    CheckPlayerProperty(changed, MpConstants::playerPropDead,
                        [&](const rooms::Value& v) { IfOfType<bool>(v, [&](bool dead) { record->dead = dead; }); });
    CheckPlayerProperty(changed, MpConstants::playerPropKills, [&](const rooms::Value& v) {
        IfOfType<std::int32_t>(v, [&](std::int32_t kills) { record->kills = kills; });
    });
    CheckPlayerProperty(changed, MpConstants::playerPropDeaths, [&](const rooms::Value& v) {
        IfOfType<std::int32_t>(v, [&](std::int32_t deaths) { record->deaths = deaths; });
    });
    CheckPlayerProperty(changed, MpConstants::playerPropGGLevel, [&](const rooms::Value& v) {
        IfOfType<std::int32_t>(v, [&](std::int32_t level) {
            record->ggLevel = level;
            // The level is recorded in every mode, but only gun game rules hear of it. This return
            // leaves just the inner lambda, so the HUD refresh below still runs.
            if (GameInfo::Get().gameMode != GameMode::GunGame) return;
            if (auto* rules = dynamic_cast<GunGameRoundManager*>(RoundManager::get()))
                rules->UpdatePlayerGGLevel(actorNumber, level);
        });
    });
    RefreshPlayersHud();
}

void MpPlayersManager::OnPlayerLeftRoom(int actorNumber) {
    std::shared_ptr<PlayerData> record = GetPlayerData(actorNumber);
    if (!record || actorNumber == -1) return WarnUnknown(actorNumber);
    // The record stays in the list and is only flagged, so pointers to it and its score remain
    // valid.
    record->isLeftRoom = true;
}

// Static because OtherCharacter calls it too, when a new copy starts, without needing the roster.
void MpPlayersManager::RefreshPlayersHud() {
    if (GameInfo::Get().gameMode == GameMode::GunGame)
        MatchHud::RefreshGunGameStandings();
    else
        MatchHud::UpdateTeamBalance();
}

}  // namespace kestrel
