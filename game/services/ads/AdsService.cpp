/*
 * Keeps the game's ad service in its context, which shares ownership; Find lends a plain pointer,
 * null when none is installed.
 */
#include "game/services/ads/AdsService.h"

#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

struct InstalledAdsService {
    std::shared_ptr<IAdsService> service;
};

}  // namespace

void AdsService::Install(std::shared_ptr<IAdsService> service) {
    GameContext::Get().Part<InstalledAdsService>().service = std::move(service);
}

IAdsService* AdsService::Find() { return GameContext::Get().Part<InstalledAdsService>().service.get(); }

}  // namespace kestrel
