/*
 * Keeps the classic top bar in step with the round. Start reads the time, win counts and bomb
 * state from the rules and subscribes to time changes; after that the callbacks update the parts
 * they concern, and OnDestroy ends the subscription. CanSkip governs both whether the skip button
 * appears at start and whether pressing it has any effect.
 */
#include "game/hud/panels/ClassicModeTopBarManager.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/UiSpawner.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/match/classic/ClassicRoundManager.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

namespace {

constexpr int kSkipVibrationMs = 40;

// Null when no round rules are registered or when they are not classic, so callers have to check.
ClassicRoundManager* ClassicRules() {
    RoundManager* rules = RoundManager::get();
    return rules ? rules->asClassic() : nullptr;
}

}  // namespace

std::string ClassicModeTopBarManager::FormatTime(int remainingTime) {
    // Clamped first because the remainder of a negative number is negative in C++; -5 reads 0:00.
    int time = std::max(remainingTime, 0);
    int seconds = time % 60;
    return std::to_string(time / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

bool ClassicModeTopBarManager::CanSkip() {
    const auto& me = GameResultsHolder::Get().myPlayerData;
    // The record may be null, so it is tested before its dead flag is read.
    return !GameInfo::Get().isMp && GameInfo::Get().gameMode == GameMode::Classic && me && me->dead;
}

void ClassicModeTopBarManager::Start() {
    if (ClassicRoundManager* rules = ClassicRules()) {
        rules->AddRoundTimeListener(this);
        // Remembers the very object subscribed to, so OnDestroy leaves that one even if other
        // rules are registered by then.
        rulesListenedTo.Reset(rules);
        ShowWinCounts(*rules);
        if (timeText) timeText->SetText(FormatTime(rules->GetRemainingTime()));
        // A bar that appears mid-round (the spectator's) shows the bomb as it is.
        if (rules->IsBombDefused())
            SetBombColor(Colors::green);
        else if (rules->IsBombPlanted())
            SetBombColor(kBombPlanted);
    }
    bool skip = CanSkip();
    if (engine::GameObject* button = skipBtn.Get()) button->SetActive(skip);
    // Takes the opposite state of the button, so the two are not shown together.
    if (engine::GameObject* money = userMoneyLayout.Get()) money->SetActive(!skip);
}

void ClassicModeTopBarManager::OnDestroy() {
    // The rules may be destroyed before the bar; the reference is then empty and there is nothing
    // to leave.
    if (ClassicRoundManager* rules = rulesListenedTo.Get()) rules->RemoveRoundTimeListener(this);
}

void ClassicModeTopBarManager::OnRoundTimeChange(int remainingTime, bool) {
    if (timeText) timeText->SetText(FormatTime(remainingTime));
}

void ClassicModeTopBarManager::OnBombPlanted(Plant) {
    SetBombColor(kBombPlanted);
}

void ClassicModeTopBarManager::OnBombDefused() {
    SetBombColor(Colors::green);
}

void ClassicModeTopBarManager::OnRoundStart() {
    SetBombColor(kBombIdle);
    // Win counts are read only here and in Start, so a round won while the bar is up shows in them
    // once the next round starts.
    if (ClassicRoundManager* rules = ClassicRules()) ShowWinCounts(*rules);
}

void ClassicModeTopBarManager::OnPauseClick() {
    if (UiSpawner* spawner = UiSpawner::get()) spawner->SpawnPause();
}

void ClassicModeTopBarManager::SkipGame() {
    // Checked again on the press, as the state may have changed since Start showed the button.
    if (!CanSkip()) return;
    if (SettingsData::GetVibration()) engine::Platform::Vibrate(kSkipVibrationMs);
    // Only the bots' version of the classic rules takes the skip request; with any other rules the
    // cast gives null and nothing is skipped.
    if (auto* rules = dynamic_cast<BotsClassicRoundManager*>(RoundManager::get())) rules->SetCanSkip(true);
}

void ClassicModeTopBarManager::ShowWinCounts(ClassicRoundManager& rules) {
    if (ctWinsCountText)
        Util::SetTextWithUpdate(ctWinsCountText.Get(), std::to_string(rules.GetTeamWinsCount(Team::CT)));
    if (tWinsCountText)
        Util::SetTextWithUpdate(tWinsCountText.Get(), std::to_string(rules.GetTeamWinsCount(Team::T)));
}

void ClassicModeTopBarManager::SetBombColor(const engine::Color& color) {
    if (engine::Image* icon = bomb.Get()) icon->SetColor(color);
}

}  // namespace kestrel
