/*
 * Drives one panel that shows either plant and defuse progress or a timed notice. Both share the
 * same text, bar image and canvas group, so a notice raises a flag, and while a flag is up the
 * physics step keeps the panel visible even if a progress call hides it.
 */
#include "game/hud/bomb/BombInfoManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"

namespace kestrel {

using namespace engine;

void BombInfoManager::Start() {
    if (GameInfo::Get().gameMode != GameMode::Classic) {
        Destroy(this);
        return;
    }
    // A notice raised before Start keeps its panel on screen.
    if (!showBombPlanted && !showBombDefused) SetVisible(false);
}

void BombInfoManager::SetVisible(bool visible) {
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(visible ? 1 : 0);
}

bool BombInfoManager::IsVisible() const {
    const CanvasGroup* group = canvasGroup.Get();
    return group && group->Alpha() > 0;
}

// The sign of the progress picks the display: -1 shows the refusal text without a bar, 0.4 shows
// the acting text with the bar at 0.4, and 0 only hides the panel, leaving its contents as they
// were.
void BombInfoManager::ShowProgress(float progress, const char* refused, const char* acting,
                                   const Color& color) {
    SetVisible(progress != 0);
    Image* image = progressImage.Get();
    Text* text = desc.Get();
    if (progress < 0) {
        if (image) image->GetGameObject()->SetActive(false);
        if (text) text->SetText(refused);
    } else if (progress > 0) {
        if (image) {
            image->GetGameObject()->SetActive(true);
            image->SetFillAmount(progress);
            image->SetColor(color);
        }
        if (text) text->SetText(acting);
    }
}

void BombInfoManager::ShowBombProgress(float progress) {
    ShowProgress(progress, kCantPlant, kPlanting, Colors::teamOrange);
}

void BombInfoManager::ShowDefuseProgress(float progress) {
    ShowProgress(progress, kCantDefuse, kDefusing, Colors::blue);
}

// The member pointer lets the delayed call lower the same flag that was raised here.
void BombInfoManager::ShowNotice(bool BombInfoManager::*flag, const char* text) {
    this->*flag = true;
    if (Image* image = progressImage.Get()) image->GetGameObject()->SetActive(false);
    if (Text* t = desc.Get()) t->SetText(text);
    SetVisible(true);
    // The handle is checked when the delay ends, because the panel may be destroyed before then.
    Ref<BombInfoManager> self(this);
    Util::Delayed(kNoticeTime, [self, flag] {
        BombInfoManager* panel = self.Get();
        if (!panel) return;
        panel->*flag = false;
        panel->SetVisible(false);
    });
}

void BombInfoManager::OnBombPlanted(Plant) {
    ShowNotice(&BombInfoManager::showBombPlanted, kPlanted);
}

void BombInfoManager::OnBombDefused() {
    ShowNotice(&BombInfoManager::showBombDefused, kDefused);
}

void BombInfoManager::FixedUpdate() {
    // If a defused notice follows a planted one closely, the first timer hides the panel, and this
    // shows it again while the second flag is up.
    if (showBombPlanted || showBombDefused) SetVisible(true);
}

void BombInfoManager::OnRoundStart() {
    SetVisible(false);
}

}  // namespace kestrel
