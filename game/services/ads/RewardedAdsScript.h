#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/services/ads/IAdsListeners.h"
#include "game/services/ads/IOnAdsInitialized.h"

namespace kestrel {

// The rewarded ad ("rewardedVideo"), kept loaded in its scene. A screen that offers a reward
// shows its button while IsAdLoaded(), calls ShowAd() on a tap and pays on
// IOnRewardedAdSuccessShow, which only an ad watched to its end raises.
class RewardedAdsScript : public engine::Behaviour,
                          public IAdsLoadListener,
                          public IAdsShowListener,
                          public IOnAdsInitialized {
public:
    static constexpr const char* kPlacement = "rewardedVideo";

    // The one in the loaded scenes, or none.
    static RewardedAdsScript* Find();

    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    bool IsAdLoaded() const { return adLoaded; }
    void ShowAd();
    void OnAdsInitialized() override { LoadAd(); }

    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placement, AdShowCompletionState state) override;

    bool adLoaded = false;
};

}  // namespace kestrel
