/*
 * Shows the rewarded ad and announces the reward. ShowAd passes this object to the ad service, and
 * the On methods take the results, ignoring placements that IsMine rejects. adLoaded goes true on
 * load and false when a show starts, which is what IsAdLoaded reports to the screens.
 */
#include "game/services/ads/RewardedAdsScript.h"

#include "engine/core/Engine.h"
#include "game/foundation/Util.h"
#include "game/services/Analytics.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/IOnRewardedAdLoaded.h"
#include "game/services/ads/IOnRewardedAdSuccessShow.h"

namespace kestrel {

RewardedAdsScript* RewardedAdsScript::Find() {
    return engine::Engine::Get().FindObjectOfType<RewardedAdsScript>(false);
}

// adLoaded is not checked here, so the caller asks IsAdLoaded first. With no service nothing is
// raised, only a log line is written.
void RewardedAdsScript::ShowAd() {
    if (IAdsService* service = AdsService::Find())
        service->Show(kPlacement, this);
    else
        engine::Log("rewarded ad: ads are off");
}

void RewardedAdsScript::OnAdLoaded(const std::string& placement) {
    if (!IsMine(placement)) return;
    // Set before the event, so a listener that calls IsAdLoaded() from its handler already gets
    // true.
    adLoaded = true;
    Util::Raise<IOnRewardedAdLoaded>([](IOnRewardedAdLoaded& l) { l.OnRewardedAdLoaded(); });
    Analytics::LogAdLoaded(placement);
}

void RewardedAdsScript::OnAdFailedToLoad(const std::string& placement, const std::string& message) {
    if (IsMine(placement)) Analytics::LogAdError(placement, message);
}

void RewardedAdsScript::OnShowFailure(const std::string& placement, const std::string& message) {
    if (IsMine(placement)) Analytics::LogAdError(placement, message);
}

void RewardedAdsScript::OnShowStart(const std::string& placement) {
    if (!IsMine(placement)) return;
    adLoaded = false;
    Analytics::LogAdShown(placement);
}

void RewardedAdsScript::OnShowComplete(const std::string& placement, AdShowCompletionState state) {
    if (!IsMine(placement)) return;
    // The next one loads at once, as the interstitial's does.
    LoadAd();
    // An ad that ended in another state has still requested its successor above, but raises no
    // reward.
    if (state != AdShowCompletionState::Completed) return;
    Util::Raise<IOnRewardedAdSuccessShow>([](IOnRewardedAdSuccessShow& l) { l.OnRewardedAdSuccessShow(); });
    Analytics::LogRewardedAdComplete(placement);
}

}  // namespace kestrel
