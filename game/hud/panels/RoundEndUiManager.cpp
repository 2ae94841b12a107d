/*
 * Fills the board between rounds with both sides' wins and the rounds left, then fades its canvas
 * group in.
 */
#include "game/hud/panels/RoundEndUiManager.h"

#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"

namespace kestrel {

std::string RoundEndUiManager::RemainingText(int remaining) {
    return std::to_string(remaining) + (remaining == 1 ? " round remaining" : " rounds remaining");
}

void RoundEndUiManager::UpdateRoundText(int blueWins, int redWins, int totalRoundsCount) {
    if (ctText) Util::SetTextWithUpdate(ctText.Get(), std::to_string(blueWins));
    if (tText) Util::SetTextWithUpdate(tText.Get(), std::to_string(redWins));
    // With 3 and 2 wins out of 8 rounds this shows "3 rounds remaining"; each text is skipped when
    // its reference is empty.
    if (remainingText)
        Util::SetTextWithUpdate(remainingText.Get(), RemainingText(totalRoundsCount - (blueWins + redWins)));
    if (engine::CanvasGroup* group = canvasGroup.Get()) engine::UiTweens::Fade(group, 1, kFadeTime);
}

}  // namespace kestrel
