#pragma once

#include <functional>
#include <string>

#include "game/services/ads/AdPlacementScript.h"

namespace kestrel {

// The skippable interstitial ("video"), kept loaded in its scene. ShowAdOrSkip always ends by
// calling its callback: after the ad, when it fails to show, or at once when none is loaded.
class InterstitialAdsScript : public AdPlacementScript {
public:
    static constexpr const char* kPlacement = "video";

    InterstitialAdsScript() : AdPlacementScript(kPlacement) {}
    // The one in the loaded scenes, or none.
    static InterstitialAdsScript* Find();

    void ShowAdOrSkip(std::function<void()> onAdComplete);

    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const std::string& message) override;
    void OnShowFailure(const std::string& placement, const std::string& message) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, AdShowCompletionState state) override;

    std::function<void()> onAdComplete;

private:
    void Complete();
};

}  // namespace kestrel
