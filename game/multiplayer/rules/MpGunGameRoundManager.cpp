/*
 * Runs the online gun game on each client, driven by calls from the room. A death reaches
 * OnPlayerDeath everywhere, but only the killer's client writes a new level, and only to its own
 * player; when the change comes back, UpdatePlayerGGLevel stores it in the record and hands out
 * the weapon. Deaths and level changes both test for the end, and the first client-side hit starts
 * one end sequence. That sequence has the master send OnGameEnd, which gives the records to the
 * results and leaves the room.
 */
#include "game/multiplayer/rules/MpGunGameRoundManager.h"

#include <algorithm>

#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/weapons/Inventory.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/match/PlayersManager.h"
#include "game/match/UiSpawner.h"
#include "game/match/gungame/GGLevelsManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/rules/RoundEndRules.h"
#include "game/settings/MusicController.h"
#include "rooms/client/RoomClient.h"

namespace kestrel {

using namespace engine;

void MpGunGameRoundManager::Awake() {
    AttachToRoom(*this);
}

void MpGunGameRoundManager::OnDestroy() {
    DetachFromRoom();
    // An OnGameEnd that runs after this returns at its first check, so it neither hands over
    // records nor leaves a room.
    gameEnded = true;
}

void MpGunGameRoundManager::OnSceneLoaded() {
    MasterStartGame();
}

void MpGunGameRoundManager::MasterStartGame() {
    // Each client may come here when its scene loads: MasterCallAll sends nothing unless this
    // client is the master.
    MasterCallAll("StartGame");
}

void MpGunGameRoundManager::StartGame() {
    gameStarted = true;
    rooms::RoomClient* client = Client();
    if (const rooms::RoomPlayer* me = client ? client->LocalPlayer() : nullptr)
        Extensions::SetGGLevel(*client, *me, 1);
    if (UiSpawner* ui = UiSpawner::get()) ui->SpawnGameUi();
    if (PlayersManager* roster = PlayersManager::Get()) roster->Spawn();
    MusicController::Stop();
    MatchHud::RefreshGunGameStandings();
    MatchHud::UpdateLevelText();
}

void MpGunGameRoundManager::WriteOwnLevel(int level) const {
    rooms::RoomClient* client = Client();
    const rooms::RoomPlayer* me = client ? client->LocalPlayer() : nullptr;
    std::shared_ptr<PlayerData> record = LocalRecord();
    // The comparison keeps a kill that does not change the level from writing to the room.
    if (me && record && level != record->ggLevel) Extensions::SetGGLevel(*client, *me, level);
}

void MpGunGameRoundManager::OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) {
    PlayersManager* roster = PlayersManager::Get();
    const int me = LocalActor();
    std::shared_ptr<PlayerData> killer = roster ? roster->GetPlayerData(killerActorId) : nullptr;
    std::shared_ptr<PlayerData> killed = roster ? roster->GetPlayerData(killedActorId) : nullptr;
    // True only on the killer's own client; a suicide or a negative killer id earns neither a
    // headshot nor a level.
    if (killer && killerActorId >= 0 && killerActorId == me && killerActorId != killedActorId) {
        if (headshot) killer->headshots += 1;
        // The victim's client writes the new kill count after this call, so it is not in yet:
        // the kill that reaches a multiple of three raises the level at the next kill.
        WriteOwnLevel(GGLevelsManager::GetLevelByKills(killer->kills));
    }
    // Only the victim's client respawns, because RespawnSequence spawns the local actor.
    if (killedActorId == me) DelayedRespawnPlayer(killedActorId);
    MatchHud::RefreshGunGameStandings();
    if (killer && killed) MatchHud::AddKillInfo(*killer, *killed, headshot);
    // Checked on every client, not just the master, so that another one is already waiting if the
    // master leaves.
    if (CheckEndGame()) DelayedEndGame();
}

void MpGunGameRoundManager::UpdatePlayerGGLevel(int actorId, int level) {
    PlayersManager* roster = PlayersManager::Get();
    // Must come before CheckEndGame, which reads ggLevel from these records.
    if (std::shared_ptr<PlayerData> record = roster ? roster->GetPlayerData(actorId) : nullptr) record->ggLevel = level;
    MatchHud::RefreshGunGameStandings();
    if (CheckEndGame()) DelayedEndGame();
    if (actorId != LocalActor()) return;
    MatchHud::UpdateLevelText();
    // Past the last level the match is over: there is no weapon to hand out.
    if (level > GGLevelsManager::levelsCount) return;
    Character* body = PlayerHolder::Get().player.Get();
    auto* inventory = body ? dynamic_cast<Inventory*>(body->GetInventory()) : nullptr;
    if (!inventory) return;
    if (auto weapon = GGLevelsManager::GetWeaponByLevel(level)) inventory->AddWeapon(weapon, true, false);
}

bool MpGunGameRoundManager::CheckEndGame() {
    const auto& records = Records();
    // If levelsCount were 10, a player on level 10 would play on and level 11 would end the match.
    return IsTeamLeft(Team::CT) || IsTeamLeft(Team::T) ||
           std::any_of(records.begin(), records.end(),
                       [](const auto& r) { return r->ggLevel > GGLevelsManager::levelsCount; });
}

bool MpGunGameRoundManager::IsTeamLeft(Team team) const {
    const auto& records = Records();
    // With a single record the other side is necessarily empty, and the match would end at once
    // without the size check.
    return records.size() > 1 && RoundEndRules::NoneInRoom(records, team);
}

void MpGunGameRoundManager::DelayedRespawnPlayer(int) {
    StartCoroutine(this, RespawnSequence());
}

Coroutine MpGunGameRoundManager::RespawnSequence() {
    co_await WaitForSeconds{kRespawnDelay};
    if (UiSpawner* ui = UiSpawner::get()) ui->SpawnGameUi();
    // The singletons are looked up after the wait, since they may have changed during it.
    if (PlayersManager* roster = PlayersManager::Get()) roster->SpawnCharacter(LocalActor());
    MatchHud::RefreshGunGameStandings();
    MatchHud::UpdateLevelText();
}

void MpGunGameRoundManager::DelayedEndGame() {
    // One end sequence per client: every death and level change past the end would start another.
    if (endGameStarted) return;
    endGameStarted = true;
    StartCoroutine(this, MasterEndsGameAfter(kEndDelay, *this));
}

void MpGunGameRoundManager::OnGameEnd() {
    if (gameEnded) return;
    gameEnded = true;
    // Done before leaving, because GameConnectionManager does not copy the records itself once the
    // rules have ended.
    HandRecordsToResults();
    LeaveRoom();
}

}  // namespace kestrel
