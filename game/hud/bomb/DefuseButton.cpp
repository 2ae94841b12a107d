/*
 * Turns a held button or key into a bomb defusal for the local player. Update polls the key each
 * frame, pointer events press and release, and FixedUpdate advances the shared hold, decides
 * whether the button is visible and finishes the defusal. The button removes itself outside
 * classic mode, for players who cannot defuse, and after success.
 */
#include "game/hud/bomb/DefuseButton.h"

#include "engine/ui/CanvasGroup.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"
#include "game/hud/bomb/BombInfoManager.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/match/classic/ClassicRoundManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

namespace {

bool InZone(const Character& player) {
    BombPlaceManager* sites = BombPlaceManager::get();
    return sites && sites->IsPlayerInPlantZone(player);
}

bool BombDefused() {
    RoundManager* rules = RoundManager::get();
    ClassicRoundManager* classic = rules ? rules->asClassic() : nullptr;
    return classic && classic->IsBombDefused();
}

}  // namespace

void DefuseButton::Start() {
    if (GameInfo::Get().gameMode != GameMode::Classic) engine::Destroy(this);
}

void DefuseButton::SetShown(bool shown) {
    // savedVisible starts false, so a first SetShown(false) changes nothing; later calls touch the
    // controls only when the state flips.
    if (shown == savedVisible) return;
    savedVisible = shown;
    ControlOpacity::SetVisibleAndClickable(*this, canvasGroup.Get(), shown);
}

void DefuseButton::Press() {
    Character* player = PlayerHolder::Get().player.Get();
    hold.Press(player && InZone(*player));
}

void DefuseButton::Release() {
    hold.Release();
}

void DefuseButton::Update() {
    Character* player = PlayerHolder::Get().player.Get();
    // A running hold keeps being polled even when the button is hidden, so letting go of the key
    // is still noticed.
    if (IsShown() || hold.touched) hold.PollKey(player && InZone(*player));
}

void DefuseButton::FixedUpdate() {
    Character* player = PlayerHolder::Get().player.Get();
    // The player may not exist yet; the step is skipped and tried again on the next one.
    if (!player || !player->playerData) return;
    if (!player->playerData->canDefuseBomb) {
        engine::Destroy(this);
        return;
    }
    BombPlaceManager* sites = BombPlaceManager::get();
    // The null check must come first, as the other tests rely on a site manager being there.
    if (!sites || sites->currentPlant == Plant::None || !InZone(*player) || BombDefused()) {
        SetShown(false);
        hold.touched = false;
        return;
    }
    SetShown(true);
    bool done = hold.Advance();
    if (BombInfoManager* info = BombInfoManager::get()) info->ShowDefuseProgress(hold.progress);
    if (!done) return;
    // Complete the defusal before resetting the hold, then report 0 so the panel does not keep the
    // last progress value.
    sites->CompleteDefuse();
    hold.Release();
    if (BombInfoManager* info = BombInfoManager::get()) info->ShowDefuseProgress(0);
    Analytics::LogBombDefused();
    player->playerData->defuses += 1;
    engine::Destroy(this);
}

}  // namespace kestrel
