/*
 * Turns a held press into a planted bomb. Pointer events and the polled key only feed the hold;
 * the physics step decides whether the button shows, advances the hold, mirrors its progress on
 * the info panel and completes the plant. The component removes itself outside classic mode, when
 * the player may not plant, or once a bomb is planted.
 */
#include "game/hud/bomb/BombButton.h"

#include "engine/ui/CanvasGroup.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"
#include "game/hud/bomb/BombInfoManager.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/services/Analytics.h"

namespace kestrel {

namespace {

bool InZone(const Character& player) {
    BombPlaceManager* sites = BombPlaceManager::get();
    return sites && sites->IsPlayerInPlantZone(player);
}

}  // namespace

void BombButton::Start() {
    if (GameInfo::Get().gameMode != GameMode::Classic) engine::Destroy(this);
}

bool BombButton::IsShown() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->Alpha() > 0;
}

void BombButton::SetShown(bool shown) {
    ControlOpacity::SetVisibleAndClickable(*this, canvasGroup.Get(), shown);
}

void BombButton::Press() {
    Character* player = PlayerHolder::Get().player.Get();
    // With no local player the hold is told the press is outside a site.
    hold.Press(player && InZone(*player));
}

void BombButton::Release() {
    hold.Release();
}

void BombButton::Update() {
    Character* player = PlayerHolder::Get().player.Get();
    // A touched hold keeps the key polled even while the button is hidden.
    if (IsShown() || hold.touched) hold.PollKey(player && InZone(*player));
}

void BombButton::FixedUpdate() {
    Character* player = PlayerHolder::Get().player.Get();
    if (!player || !player->playerData) return;
    if (!player->playerData->canPlantBomb) {
        engine::Destroy(this);
        return;
    }
    BombPlaceManager* sites = BombPlaceManager::get();
    // Leaving the site or a bomb already planted hides the button and drops the touch, so the hold
    // does not carry on by itself.
    if (!sites || !InZone(*player) || sites->currentPlant != Plant::None) {
        SetShown(false);
        hold.touched = false;
        return;
    }
    SetShown(true);
    bool done = hold.Advance();
    if (BombInfoManager* info = BombInfoManager::get()) info->ShowBombProgress(hold.progress);
    if (!done) return;
    hold.Release();
    // Zero hides the panel. This comes before the plant completes, since hiding it afterwards
    // would blank a planted notice raised meanwhile.
    if (BombInfoManager* info = BombInfoManager::get()) info->ShowBombProgress(0);
    Plant site = sites->GetNearestPlant(*player);
    sites->CompletePlant(site);
    Analytics::LogBombPlanted();
    player->playerData->plants += 1;
}

void BombButton::OnBombPlanted(Plant) {
    engine::Destroy(this);
}

}  // namespace kestrel
