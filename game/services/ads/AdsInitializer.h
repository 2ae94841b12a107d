#pragma once

#include "game/services/ads/IAdsListeners.h"

namespace kestrel {

// Starts the ad service once per run (the menu calls it at every start; later calls do nothing).
class AdsInitializer : public IAdsInitializationListener {
public:
    static constexpr const char* kIosGameId = "5318462";
    static constexpr const char* kOtherGameId = "5318463";
    // No editor runs this game, so it is never in test mode.
    static constexpr bool testMode = false;

    static void Init();

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& message) override;
};

}  // namespace kestrel
