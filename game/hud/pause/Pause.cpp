/*
 * Runs the life of the pause overlay: it reports the overlay as open on waking, asks for the score
 * page on start, and reports it closed once, either when hidden or when destroyed. Two flags keep
 * this balanced: one marks an overlay that gave way to another, the other marks one that has
 * already reported its closing.
 */
#include "game/hud/pause/Pause.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/body/Character.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/hud/pause/PauseStateManager.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/LoadingManager.h"
#include "game/match/PlayersManager.h"
#include "game/match/UiSpawner.h"

namespace kestrel {

void Pause::Awake() {
    UiPanel::Awake();
    for (Pause* other : engine::Engine::Get().FindObjectsOfType<Pause>())
        if (other != this && !other->duplicate) {
            // Destruction does not stop this object's later callbacks, so the flag keeps its Start
            // and OnDestroy from changing the page and the cursor state that belong to the first
            // overlay.
            duplicate = true;
            engine::Destroy(GetGameObject());
            return;
        }
    Character::SetOverlayOpen(true, false);
}

void Pause::Start() {
    if (!duplicate) PauseStateManager::UpdateState(PauseState::PlayersInfo);
}

void Pause::OnDestroy() {
    // Removed with the interface (a round end, a scene change): the cursor stays free.
    if (!duplicate && !released) Character::SetOverlayOpen(false, false);
}

void Pause::HidePause() {
    if (!duplicate && !released) {
        // Set before the destruction below, so OnDestroy does not report the closing again and
        // undo the request to capture the cursor.
        released = true;
        Character::SetOverlayOpen(false, true);
    }
    engine::Destroy(GetGameObject());
}

void Pause::OpenSettings() {
    PauseStateManager::UpdateState(PauseState::Settings);
}

void Pause::GoToMenu() {
    if (GameInfo::Get().isMp) {
        // The records are handed over before leaving, while the roster can still be reached.
        if (PlayersManager* roster = PlayersManager::Get())
            GameResultsHolder::Get().playersDatas = roster->GetPlayersData();
        RoomConnection::LeaveRoom();
        return;
    }
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::Menu);
}

Pause* Pause::Find() {
    // An overlay that is hidden or a duplicate can still turn up here until its destruction is
    // done, so both flags are checked.
    for (Pause* pause : engine::Engine::Get().FindObjectsOfType<Pause>())
        if (!pause->duplicate && !pause->released) return pause;
    return nullptr;
}

void Pause::Toggle() {
    if (Pause* open = Find())
        open->HidePause();
    else if (UiSpawner* spawner = UiSpawner::get())
        spawner->SpawnPause();
}

}  // namespace kestrel
