#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/services/ads/IAdsListeners.h"
#include "game/services/ads/IOnAdsInitialized.h"

namespace kestrel {

// What both ad components share: one placement kept loaded from the first frame (or from the
// service's start), and forgotten by the service when the component goes. The service's answers
// for the placement are each component's own.
class AdPlacementScript : public engine::Behaviour,
                          public IAdsLoadListener,
                          public IAdsShowListener,
                          public IOnAdsInitialized {
public:
    explicit AdPlacementScript(const char* placement) : ownPlacement(placement) {}

    void Start() override;
    void OnDestroy() override;

    // Asks for the placement unless one is loaded.
    void LoadAd();
    void OnAdsInitialized() override { LoadAd(); }
    void OnShowClick(const std::string&) override {}

    bool adLoaded = false;

protected:
    // A callback for another placement is not this component's.
    bool IsMine(const std::string& name) const { return name == ownPlacement; }
    const char* ownPlacement;
};

}  // namespace kestrel
