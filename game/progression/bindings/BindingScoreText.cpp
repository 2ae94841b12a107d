/*
 * Rebuilds the progress text from RankManager at start and on each score event, which carries no
 * value itself.
 */
#include "game/progression/bindings/BindingScoreText.h"

#include "game/progression/RankManager.h"

namespace kestrel {

void BindingScoreText::Start() {
    Show(Progress());
}

void BindingScoreText::OnRankScoreChange() {
    Show(Progress());
}

std::string BindingScoreText::Progress() {
    return std::to_string(RankManager::GetCurrentScore()) + "/" +
           std::to_string(RankManager::GetScoreToNextLevel());
}

}  // namespace kestrel
