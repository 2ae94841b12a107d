#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/results/panels/ResultScreen.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The match in coins: kills, headshots, win or loss and the reward, paid into the wallet as the
// panel comes in; the match is then written into the statistics.
class ResultRewardScreen : public ResultScreen {
public:
    static constexpr float kContinueDelay = 0.6f;
    static constexpr const char* kWinText = "win";
    static constexpr const char* kLoseText = "lose";
    static constexpr const char* kStatsError = "Error while saving stats, error: ";

    ResultState OwnState() const override { return ResultState::Reward; }
    void Close() override;

    engine::Ref<engine::Text> killsText;
    engine::Ref<engine::Text> headshotsText;
    engine::Ref<engine::Text> teamWinText;
    engine::Ref<engine::Text> rewardText;
    // The coins paid, once shown.
    int32_t reward = 0;

protected:
    void OnShown() override;

private:
    // A failure is logged; what was written before it stays, and the coins are already paid.
    static void SaveStatistics(bool won);
};

}  // namespace kestrel
