/*
 * Shows the interstitial and lets the game go on afterwards, whatever the outcome. ShowAdOrSkip
 * stores the callback, then hands this object to the ad service; the result comes back through
 * OnShowFailure or OnShowComplete. Both end in Complete, as does the path with no loaded ad or no
 * service. A callback whose placement IsMine rejects is ignored.
 */
#include "game/services/ads/InterstitialAdsScript.h"

#include "engine/core/Engine.h"
#include "game/foundation/Util.h"
#include "game/services/Analytics.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/IOnInterstitialAdLoaded.h"

namespace kestrel {

InterstitialAdsScript* InterstitialAdsScript::Find() {
    return engine::Engine::Get().FindObjectOfType<InterstitialAdsScript>(false);
}

void InterstitialAdsScript::ShowAdOrSkip(std::function<void()> callback) {
    onAdComplete = std::move(callback);
    IAdsService* service = AdsService::Find();
    if (adLoaded && service)
        service->Show(kPlacement, this);
    else
        Complete();
}

void InterstitialAdsScript::Complete() {
    // Taken out first: the callback may show the next ad.
    std::function<void()> callback = std::move(onAdComplete);
    // A moved-from std::function has an unspecified value, so it is cleared by hand; a second
    // Complete then finds nothing to call.
    onAdComplete = nullptr;
    if (callback) callback();
}

void InterstitialAdsScript::OnAdLoaded(const std::string& placement) {
    if (!IsMine(placement)) return;
    adLoaded = true;
    Analytics::LogAdLoaded(placement);
    Util::Raise<IOnInterstitialAdLoaded>([](IOnInterstitialAdLoaded& l) { l.OnInterstitialAdLoaded(); });
}

void InterstitialAdsScript::OnAdFailedToLoad(const std::string& placement, const std::string& message) {
    if (!IsMine(placement)) return;
    Analytics::LogAdError(placement, message);
}

void InterstitialAdsScript::OnShowFailure(const std::string& placement, const std::string& message) {
    if (!IsMine(placement)) return;
    Analytics::LogAdError(placement, message);
    Complete();
}

void InterstitialAdsScript::OnShowStart(const std::string& placement) {
    if (!IsMine(placement)) return;
    adLoaded = false;
    Analytics::LogAdShown(placement);
}

// The completion state is ignored, so a skipped ad continues the game just like a watched one. The
// next load is requested before the callback runs game code.
void InterstitialAdsScript::OnShowComplete(const std::string& placement, AdShowCompletionState) {
    if (!IsMine(placement)) return;
    LoadAd();
    Complete();
}

}  // namespace kestrel
