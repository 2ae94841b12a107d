/*
 * Fills the rank view at start and refreshes it on rank events. A score change redraws just the
 * bar, while a new rank redraws the badge and name; each widget is optional and skipped when
 * unset.
 */
#include "game/progression/RankUiManager.h"

#include <string>

#include "game/catalogue/PictureLoader.h"
#include "game/progression/RankBadges.h"
#include "game/progression/RankManager.h"

namespace kestrel {

void RankUiManager::Start() {
    UpdateRankFill();
    UpdateRankUi();
}

void RankUiManager::UpdateRankFill() {
    if (fill) fill->SetFillAmount(RankManager::GetCurrentRankFill());
}

void RankUiManager::UpdateRankUi() {
    if (rankImage) {
        rankImage->SetSprite(GetRankSprite(RankManager::GetCurrentRankImageIndex()));
        rankImage->SetColor(RankManager::GetCurrentRankColor(RankManager::Get().level));
    }
    if (rankName) rankName->SetText(RankManager::GetCurrentRankName());
}

std::shared_ptr<engine::Sprite> RankUiManager::GetRankSprite(int rankImageIndex) {
    // Image indexes start at 0 but badge names at 1, so index 0 loads "ranks/rank1".
    return PictureLoader::Load(RankBadges::kPathPrefix + std::to_string(rankImageIndex + 1));
}

}  // namespace kestrel
