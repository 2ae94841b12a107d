#pragma once

#include <string>

#include "game/services/ads/AdPlacementScript.h"

namespace kestrel {

// The rewarded ad ("rewardedVideo"), kept loaded in its scene. A screen that offers a reward
// shows its button while IsAdLoaded(), calls ShowAd() on a tap and pays on
// IOnRewardedAdSuccessShow, which only an ad watched to its end raises.
class RewardedAdsScript : public AdPlacementScript {
public:
    static constexpr const char* kPlacement = "rewardedVideo";

    RewardedAdsScript() : AdPlacementScript(kPlacement) {}
    // The one in the loaded scenes, or none.
    static RewardedAdsScript* Find();

    bool IsAdLoaded() const { return adLoaded; }
    void ShowAd();

    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, AdShowCompletionState state) override;
};

}  // namespace kestrel
