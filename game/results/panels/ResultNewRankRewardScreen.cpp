/*
 * Grants the sprays for a new rank and presents them. OnShown calls GrantSpray once for each slot;
 * the grant itself happens at once, and only the frame around the picture is animated. Close
 * passes the flow on to the reward panel after AllowContinueAfter has opened the way.
 */
#include "game/results/panels/ResultNewRankRewardScreen.h"

#include "engine/core/Texture.h"
#include "engine/core/Transform.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/Util.h"
#include "game/progression/RankManager.h"
#include "game/results/ResultStateManager.h"
#include "game/results/seams/RewardSprayGrant.h"
#include "game/services/Analytics.h"

namespace kestrel {

void ResultNewRankRewardScreen::OnShown() {
    if (rankNameText) rankNameText->SetText(RankManager::GetCurrentRankName());
    Analytics::LogResultsNewRank(RankManager::GetCurrentRankName());
    for (int index = 0; index < kSprays; ++index) GrantSpray(index);
    AllowContinueAfter(kContinueDelay);
}

void ResultNewRankRewardScreen::GrantSpray(int index) {
    // Each slot is drawn on its own, so the three can be all common, all rare or a mix.
    bool common = engine::Random::Value() > kRareChance;
    std::shared_ptr<engine::Texture> picture;
    if (RewardSprayGrant* grant = RewardSprayGrant::Installed())
        picture = common ? grant->GrantSpray(kCommonPriceBelow, kCommonGPriceBelow)
                         : grant->GrantSpray(kRarePriceBelow, kRareGPriceBelow);
    // The grant is already done here, so a slot without an image or a frame loses only its
    // display.
    if (index < static_cast<int>(sprayImages.size()))
        if (engine::Image* image = sprayImages[index].Get()) {
            image->SetSprite(picture ? Util::ToSprite(picture) : nullptr);
            // Without a picture the frame stays empty rather than showing a blank square.
            image->SetEnabled(picture != nullptr);
        }
    if (index >= static_cast<int>(sprayFrames.size())) return;
    engine::CanvasGroup* frame = sprayFrames[index].Get();
    if (!frame) return;
    engine::Transform* t = frame->GetTransform();
    // The frames start at 0.4, 0.8 and 1.2 s; the last one is done at 1.7 s, before the tap to
    // continue is accepted at 2 s.
    const float delay = kPopDelay + kPopStep * static_cast<float>(index);
    // Hidden and shrunk right away, since the tweens start late and the frame would otherwise
    // stand there in full size until its turn.
    frame->SetAlpha(0);
    t->SetLocalScale(engine::Vector3(0.f));
    engine::UiTweens::Fade(frame, 1, kPopTime).SetDelay(delay);
    engine::Tweens::Scale(t, 1.f, kPopTime).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

void ResultNewRankRewardScreen::Close() {
    // A tap on the panel while it slides out finds another state and is ignored.
    if (!canContinue || !ResultStateManager::NowIs(ResultState::NewRankReward)) return;
    ResultStateManager::UpdateState(ResultState::Reward);
}

}  // namespace kestrel
