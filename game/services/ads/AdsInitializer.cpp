#include "game/services/ads/AdsInitializer.h"

#include "engine/core/Log.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/Util.h"
#include "game/services/Analytics.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/IOnAdsInitialized.h"

namespace kestrel {

void AdsInitializer::Init() {
    IAdsService* service = AdsService::Find();
    if (!service) {
        engine::Log("ads are off");
        return;
    }
    if (service->IsInitialized()) return;
    // The listener lives as long as the game, so it can never be called after it is gone.
    service->Initialize(kOtherGameId, testMode, &GameContext::Get().Part<AdsInitializer>());
}

void AdsInitializer::OnInitializationComplete() {
    Util::Raise<IOnAdsInitialized>([](IOnAdsInitialized& l) { l.OnAdsInitialized(); });
    Analytics::LogAdInitSuccess();
}

void AdsInitializer::OnInitializationFailed(const std::string& message) { Analytics::LogAdInitError(message); }

}  // namespace kestrel
