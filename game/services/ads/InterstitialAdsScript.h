#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/ads/IAdsListeners.h"
#include "game/services/ads/IOnAdsInitialized.h"

namespace kestrel {

// The skippable interstitial ("video"), kept loaded in its scene. ShowAdOrSkip always ends by
// calling its callback: after the ad, when it fails to show, or at once when none is loaded.
class InterstitialAdsScript : public engine::Behaviour,
                              public IAdsLoadListener,
                              public IAdsShowListener,
                              public IOnAdsInitialized {
public:
    static constexpr const char* kPlacement = "video";

    // The one in the loaded scenes, or none.
    static InterstitialAdsScript* Find();

    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAdOrSkip(std::function<void()> onAdComplete);
    void OnAdsInitialized() override { LoadAd(); }

    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placement, AdShowCompletionState state) override;

    bool adLoaded = false;
    std::function<void()> onAdComplete;

private:
    void Complete();
};

}  // namespace kestrel
