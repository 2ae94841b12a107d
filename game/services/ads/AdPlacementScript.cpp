/*
 * Ties a placement's loading and its callbacks to the component's lifetime.
 */
#include "game/services/ads/AdPlacementScript.h"

#include "game/services/ads/AdsService.h"

namespace kestrel {

void AdPlacementScript::Start() {
    // If the service is not ready yet, OnAdsInitialized makes this request later.
    if (IAdsService* service = AdsService::Find(); service && service->IsInitialized()) LoadAd();
}

void AdPlacementScript::OnDestroy() {
    if (IAdsService* service = AdsService::Find()) {
        // The two listener bases have different addresses, so each is forgotten separately.
        service->Forget(static_cast<IAdsLoadListener*>(this));
        service->Forget(static_cast<IAdsShowListener*>(this));
    }
}

void AdPlacementScript::LoadAd() {
    if (adLoaded) return;
    if (IAdsService* service = AdsService::Find()) service->Load(ownPlacement, this);
}

}  // namespace kestrel
