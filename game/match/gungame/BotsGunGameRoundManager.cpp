/*
 * Runs the offline weapon ladder from scene load to the results scene. OnPlayerDeath is the hub:
 * it books the kill in the roster's records, hands the killer a weapon, refreshes the HUD, then
 * starts the coroutine that brings the victim back and, once somebody stands past the last level,
 * the one that ends the match. The HUD and the results read those same records, so they are
 * changed before the calls that show them.
 */
#include "game/match/gungame/BotsGunGameRoundManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/views/MatchHudViews.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/LoadingManager.h"
#include "game/match/PlayersManager.h"
#include "game/match/UiSpawner.h"
#include "game/match/gungame/GGLevelsManager.h"
#include "game/settings/MusicController.h"

namespace kestrel {

using namespace engine;

void BotsGunGameRoundManager::OnSceneLoaded() {
    StartGame();
}

void BotsGunGameRoundManager::StartGame() {
    // The menu music fades out for the match and for every round.
    MusicController::Stop();
    gameStarted = true;
    if (UiSpawner* ui = UiSpawner::get()) ui->SpawnGameUi();
    if (PlayersManager* roster = PlayersManager::Get()) roster->Spawn();
    MatchHud::RefreshGunGameStandings();
    // The fresh interface shows the level from its first frame.
    MatchHud::UpdateLevelText();
}

void BotsGunGameRoundManager::OnPlayerDeath(int killerActorId, int killedActorId, bool headshot) {
    PlayersManager* roster = PlayersManager::Get();
    if (!roster) return;
    std::shared_ptr<PlayerData> killed = roster->GetPlayerData(killedActorId);
    // -1 gives a throw-away record, so a fall or an unknown killer credits nobody in the roster.
    std::shared_ptr<PlayerData> killer = roster->GetPlayerData(killerActorId);
    if (killed) {
        killed->dead = true;
        killed->deaths += 1;
        // A death costs no level: it is worked out again from the kills, which a death leaves
        // alone. With 7 kills the victim stays at 7 / 3 + 1 = 3.
        killed->ggLevel = GGLevelsManager::GetLevelByKills(killed->kills);
    }
    if (killer) {
        killer->coins += kKillReward;
        killer->kills += 1;
        if (headshot) killer->headshots += 1;
        // The kill has to be counted before this line, because the level comes from the new total:
        // the third kill gives 3 / 3 + 1 = 2.
        UpdatePlayerGGLevel(killerActorId, GGLevelsManager::GetLevelByKills(killer->kills));
        // The 45th kill gives level 16, which has no weapon of its own. GetWeaponByLevel would
        // answer with the last rung again, so nothing is handed out.
        if (killer->ggLevel <= GGLevelsManager::levelsCount) {
            auto bodies = roster->GetCharacters();
            // The body is matched by the record it shares, not by an id. A killer with no body in
            // the list keeps the kill and the level but gets no weapon here.
            auto body = std::find_if(bodies.begin(), bodies.end(),
                                     [&](CharacterBehaviour* c) { return c->playerData == killer; });
            if (body != bodies.end()) GiveLadderWeapon(**body, killer->ggLevel);
        }
    }
    MatchHud::UpdateLevelText();
    MatchHud::RefreshGunGameStandings();
    if (killer && killed) MatchHud::AddKillInfo(*killer, *killed, headshot);
    if (killed) DelayedRespawnPlayer(killedActorId);
    if (CheckEndGame()) DelayedEndGame();
}

void BotsGunGameRoundManager::GiveLadderWeapon(CharacterBehaviour& body, int level) {
    auto weapon = GGLevelsManager::GetWeaponByLevel(level);
    auto* inventory = dynamic_cast<Inventory*>(body.GetInventory());
    if (!weapon || !inventory) return;
    // A body that carries the whole ladder only switches to the right slot, found by the record's
    // id. Two kills out of three leave the level as it was, so a weapon already in hand is not
    // equipped again. If no slot matches, the weapon is added below.
    if (body.HoldsEveryLadderWeapon()) {
        for (int i = 0; i < inventory->GetWeaponsCount(); ++i) {
            WeaponBehaviour* carried = inventory->weapons[i].Get();
            if (carried && carried->weaponInfo && carried->weaponInfo->id == weapon->id) {
                if (inventory->GetEquipped() != carried) {
                    inventory->Equip(i);
                    body.PlayAimPose();
                }
                return;
            }
        }
    }
    inventory->AddWeapon(weapon, true, false);
}

// Writes the level first, since the standings are sorted by it. The old level is kept to tell a
// rise from a repeat: the local player's third kill goes from 1 to 2 and shows the text, the
// fourth stays at 2 and does not. Level 16 is not announced.
void BotsGunGameRoundManager::UpdatePlayerGGLevel(int actorId, int level) {
    PlayersManager* roster = PlayersManager::Get();
    std::shared_ptr<PlayerData> record = roster ? roster->GetPlayerData(actorId) : nullptr;
    if (!record) return;
    int previous = record->ggLevel;
    record->ggLevel = level;
    MatchHud::RefreshGunGameStandings();
    if (actorId == kLocalActorId && level > previous && level <= GGLevelsManager::levelsCount)
        MatchHud::ShowNewLevelText();
}

// Stays true once a record has passed level 15, so each later death in the same match gets the
// same answer.
bool BotsGunGameRoundManager::CheckEndGame() {
    PlayersManager* roster = PlayersManager::Get();
    if (!roster) return false;
    const auto& records = roster->GetPlayersData();
    return std::any_of(records.begin(), records.end(),
                       [](const auto& r) { return r->ggLevel > GGLevelsManager::levelsCount; });
}

void BotsGunGameRoundManager::DelayedRespawnPlayer(int killedActorId) {
    StartCoroutine(this, RespawnSequence(killedActorId));
}

// A bot is back after 2 s. The local player also waits for the interface swap and is back after
// 2.25 s. The id is copied into the coroutine, so it stays valid across the waits.
Coroutine BotsGunGameRoundManager::RespawnSequence(int killedActorId) {
    co_await WaitForSeconds{kRespawnDelay};
    if (killedActorId == kLocalActorId) {
        MatchHud::RemoveGunGameTopBars();
        co_await WaitForSeconds{kInterfaceDelay};
        if (UiSpawner* ui = UiSpawner::get()) ui->SpawnGameUi();
        // The standings panel belongs to the interface just built, so it has to be filled again.
        MatchHud::RefreshGunGameStandings();
    }
    // Not checked against the match's end: the results scene replaces everything anyway.
    if (PlayersManager* roster = PlayersManager::Get()) roster->SpawnCharacter(killedActorId);
    if (killedActorId == kLocalActorId) MatchHud::UpdateLevelText();
}

void BotsGunGameRoundManager::DelayedEndGame() {
    StartCoroutine(this, EndGameSequence());
}

// The roster is read only after the wait, so kills made during these 2 s still count in the
// results.
Coroutine BotsGunGameRoundManager::EndGameSequence() {
    co_await WaitForSeconds{kEndDelay};
    OnGameEnd();
}

void BotsGunGameRoundManager::OnGameEnd() {
    // Each death during the end delay starts another end sequence. The first to arrive here loads
    // the results and the others stop at this flag.
    if (gameEnded) return;
    gameEnded = true;
    // The win counts stay those of the last classic match; gun-game results rank by score.
    if (PlayersManager* roster = PlayersManager::Get())
        GameResultsHolder::Get().playersDatas = roster->GetPlayersData();
    // Without a loading manager the engine is asked directly, by scene index.
    if (LoadingManager* loading = LoadingManager::get())
        loading->LoadScene(Map::Result);
    else
        Engine::Get().LoadScene(MapsManager::GetSceneIndexOfMap(Map::Result));
}

void BotsGunGameRoundManager::OnDestroy() {
    // Makes any later OnGameEnd() return at once, so a destroyed manager loads no scene.
    gameEnded = true;
}

// Counts every record in the roster, including those marked as having left. Without a roster the
// count is 0.
int BotsGunGameRoundManager::PlayersCount() const {
    PlayersManager* roster = PlayersManager::Get();
    return roster ? static_cast<int>(roster->GetPlayersData().size()) : 0;
}

}  // namespace kestrel
