#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/foundation/UiSceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The board between classic rounds: both sides' wins and the rounds still to play.
class RoundEndUiManager : public UiSceneSingleton<RoundEndUiManager>, public IRoundEndView {
public:
    static constexpr float kFadeTime = 0.4f;

    engine::Ref<engine::Text> ctText;
    engine::Ref<engine::Text> tText;
    engine::Ref<engine::Text> remainingText;

    // "1 round remaining", "0 rounds remaining".
    static std::string RemainingText(int remaining);

    void UpdateRoundText(int blueWins, int redWins, int totalRoundsCount) override;
};

}  // namespace kestrel
