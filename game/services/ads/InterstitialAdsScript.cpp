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

void InterstitialAdsScript::Start() {
    if (IAdsService* service = AdsService::Find(); service && service->IsInitialized()) LoadAd();
}

void InterstitialAdsScript::OnDestroy() {
    if (IAdsService* service = AdsService::Find()) {
        service->Forget(static_cast<IAdsLoadListener*>(this));
        service->Forget(static_cast<IAdsShowListener*>(this));
    }
}

void InterstitialAdsScript::LoadAd() {
    if (adLoaded) return;
    if (IAdsService* service = AdsService::Find()) service->Load(kPlacement, this);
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
    onAdComplete = nullptr;
    if (callback) callback();
}

void InterstitialAdsScript::OnAdLoaded(const std::string& placement) {
    if (placement != kPlacement) return;
    adLoaded = true;
    Analytics::LogAdLoaded(placement);
    Util::Raise<IOnInterstitialAdLoaded>([](IOnInterstitialAdLoaded& l) { l.OnInterstitialAdLoaded(); });
}

void InterstitialAdsScript::OnAdFailedToLoad(const std::string& placement, const std::string& message) {
    if (placement != kPlacement) return;
    Analytics::LogAdError(placement, message);
}

void InterstitialAdsScript::OnShowFailure(const std::string& placement, const std::string& message) {
    if (placement != kPlacement) return;
    Analytics::LogAdError(placement, message);
    Complete();
}

void InterstitialAdsScript::OnShowStart(const std::string& placement) {
    if (placement != kPlacement) return;
    adLoaded = false;
    Analytics::LogAdShown(placement);
}

void InterstitialAdsScript::OnShowComplete(const std::string& placement, AdShowCompletionState) {
    if (placement != kPlacement) return;
    LoadAd();
    Complete();
}

}  // namespace kestrel
