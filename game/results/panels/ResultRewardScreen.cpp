/*
 * Shows what the match earned and pays it. OnShown takes the win and the coins from MatchOutcome,
 * fills the texts, pays the wallet and only then hands the record to the statistics recorder, if
 * one is installed. Close leads on to the scoreboard.
 */
#include "game/results/panels/ResultRewardScreen.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/PlayerData.h"
#include "game/profile/PrefsManager.h"
#include "game/results/MatchOutcome.h"
#include "game/results/ResultStateManager.h"
#include "game/results/seams/MatchStatisticsRecorder.h"

namespace kestrel {

void ResultRewardScreen::OnShown() {
    AllowContinueAfter(kContinueDelay);
    const PlayerData* me = MatchOutcome::Me();
    const bool won = MatchOutcome::IsWon();
    if (killsText) killsText->SetText(std::to_string(me ? me->kills : 0));
    if (headshotsText) headshotsText->SetText(std::to_string(me ? me->headshots : 0));
    if (teamWinText) {
        teamWinText->SetText(won ? kWinText : kLoseText);
        teamWinText->SetColor(won ? Colors::green : Colors::red);
    }
    reward = MatchOutcome::CoinsReward(won);
    if (rewardText) rewardText->SetText(std::to_string(reward));
    // Paid here and not in Close, so the payment does not depend on the player tapping to
    // continue.
    PrefsManager::IncreasePlayerCoins(reward);
    SaveStatistics(won);
}

void ResultRewardScreen::SaveStatistics(bool won) {
    // A standard exception from the recorder ends here, so a failed save does not stop the panel.
    try {
        MatchStatisticsRecorder* recorder = MatchStatisticsRecorder::Installed();
        const PlayerData* me = MatchOutcome::Me();
        // Without a recorder or a record nothing is saved and nothing is logged.
        if (recorder && me) recorder->SaveMatch(*me, won);
    } catch (const std::exception& error) {
        engine::Log(std::string(kStatsError) + error.what());
    }
}

void ResultRewardScreen::Close() {
    if (!canContinue || !ResultStateManager::NowIs(ResultState::Reward)) return;
    ResultStateManager::UpdateState(ResultState::Info);
}

}  // namespace kestrel
