/*
 * Opens the results flow and turns the match into rank score. Start announces the Rank state, and
 * OnShown then fixes the score, reports the match and spawns the tokens. While these land,
 * OnRankScoreChange and OnNewRank pulse the badge and the rank name, and OnNewRank also sets the
 * flag by which Close picks the next panel. The stored total is raised separately, in Close.
 */
#include "game/results/panels/ResultRankScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/Util.h"
#include "game/match/GameResultsHolder.h"
#include "game/profile/PrefsManager.h"
#include "game/profile/SettingsData.h"
#include "game/progression/RankManager.h"
#include "game/results/MatchOutcome.h"
#include "game/results/ResultStateManager.h"
#include "game/results/panels/RankScoreItem.h"
#include "game/services/Analytics.h"
#include "game/services/ads/InterstitialAdsScript.h"
#include "game/settings/MusicController.h"

namespace kestrel {

void ResultRankScreen::Start() {
    ResultStateManager::UpdateState(ResultState::Rank);
    // The match may have left the cursor captured for looking.
    if (auto* input = engine::InputService::Find()) input->SetCursorLocked(false);
}

void ResultRankScreen::OnShown() {
    // Fixed before anything else, because the label, the tokens and the total stored in Close all
    // work from this one number.
    playerScore = MatchOutcome::RankScore();
    ReportMatch();
    if (matchScoreText) matchScoreText->SetText("+" + std::to_string(playerScore));
    SpawnTokens();
    // Quiet music under the results; the menu brings it back.
    if (MusicController* music = MusicController::get())
        music->FadeTo(SettingsData::GetSound() ? kMusicVolume : 0.f, MusicController::kFadeIn);
    AllowContinueAfter(kContinueDelay);
}

// A token is never larger than what is left, so the tokens add up to exactly the score. With 62
// and every toss going high: 50 leaves 12, 10 leaves 2, then 1 and 1. A score of 0 or less gives
// an empty list.
std::vector<int32_t> ResultRankScreen::SplitIntoTokens(int32_t score) {
    std::vector<int32_t> tokens;
    while (score > 0) {
        int32_t token = 1;
        // The limits are strict: with exactly 50 left the next token is 10 or 1, and with exactly
        // 10 left only ones follow.
        if (score > 50)
            token = engine::Random::Value() > 0.5f ? 50 : 5;
        else if (score > 10)
            token = engine::Random::Value() > 0.5f ? 10 : 1;
        tokens.push_back(token);
        score -= token;
    }
    return tokens;
}

void ResultRankScreen::SpawnTokens() {
    engine::Transform* holder = scoreItemsHolder.Get();
    engine::RectTransform* area = rectTransform.Get();
    // With one of these missing no token is made and none adds to the rank here; Close still adds
    // the whole score to the stored total.
    if (!holder || !area || scoreItemTemplate.empty()) return;
    // Tokens are scattered to both sides of their anchor: an area 800 wide gives x from -400 to
    // 400.
    const float halfWidth = area->Width() / 2, halfHeight = area->Height() / 2;
    for (int32_t token : SplitIntoTokens(playerScore)) {
        engine::GameObject* go = engine::Instantiate(scoreItemTemplate, holder);
        auto* item = go ? go->GetComponent<RankScoreItem>() : nullptr;
        if (!item) continue;
        if (auto* rect = go->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({engine::Random::Range(-halfWidth, halfWidth),
                                       engine::Random::Range(-halfHeight, halfHeight)});
        item->SetupForMove(token, rank.Get());
    }
}

void ResultRankScreen::Close() {
    // The state leaves Rank below, so a second tap stops here and the score is stored once.
    if (!canContinue || !ResultStateManager::NowIs(ResultState::Rank)) return;
    // The flag is read at the moment of the tap. Tokens land 2.7 to 3.7 s after they are spawned,
    // while the tap is accepted from 3 s on, so a rank reached by a late token no longer changes
    // the route.
    ResultStateManager::UpdateState(newRank ? ResultState::NewRankReward : ResultState::Reward);
    PrefsManager::IncreasePlayerScore(playerScore);
    Analytics::UpdatePlayerRankAttributes(RankManager::GetCurrentRankNumber());
}

void ResultRankScreen::ReportMatch() {
    const GameInfo& game = GameInfo::Get();
    const PlayerData* me = MatchOutcome::Me();
    const auto players = static_cast<int32_t>(GameResultsHolder::Get().playersDatas.size());
    // Without a record the report carries zero kills and deaths and the side from GameInfo, the
    // same fallback IsWon uses in classic mode.
    Analytics::LogGameResults(me ? me->kills : 0, me ? me->deaths : 0, me ? me->team : game.playerTeam,
                              game.gameMode, game.isMp, players, MatchOutcome::IsWon());
    Analytics::IncreasePlayedGamesCount(game.isMp);
}

void ResultRankScreen::OnRankScoreChange() {
    if (rankRectTransform) Pulse(rankRectTransform->GetTransform(), kBadgePulse, kBadgePulseTime);
}

void ResultRankScreen::OnNewRank() {
    newRank = true;
    if (rankNameText) Pulse(rankNameText.Get(), kNamePulse, kNamePulseTime);
}

void ResultRankScreen::OnInterstitialAdLoaded() {
    // An ad that loads after the player has moved on is ignored, so it does not cut into a later
    // panel.
    if (GameInfo::Get().isMp || adShown || !ResultStateManager::NowIs(ResultState::Rank)) return;
    // Set before the ad starts, so another load event cannot start a second one. The empty
    // callback means the results flow does not wait for the ad.
    adShown = true;
    if (InterstitialAdsScript* ads = InterstitialAdsScript::Find()) ads->ShowAdOrSkip([] {});
}

void ResultRankScreen::Pulse(engine::Transform* target, float scale, float halfTime) {
    // A pulse cut short by the next one starts from where it was, so the size never drifts.
    engine::Tweens::Kill(target);
    auto sequence = engine::Tweens::NewSequence(target);
    // The time given is for one leg: the badge takes 0.1 s up to 1.15 and 0.1 s back, the name 0.2
    // s each way.
    sequence.Append(engine::Tweens::Scale(target, scale, halfTime));
    sequence.Append(engine::Tweens::Scale(target, 1.f, halfTime));
}

}  // namespace kestrel
