#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/services/ads/HouseAdPicture.h"
#include "game/services/ads/IAdsService.h"

namespace kestrel::engine {
class Texture;
}

namespace kestrel {

class HouseAdPanel;

// Which step of the house ads fails on purpose (tests, and a look at the game's failure paths).
struct HouseAdsFailures {
    bool init = false;
    bool load = false;
    bool show = false;
};

// The local ad service: our own ads, no network. Initialising and loading take a short while on
// the game clock, as a real service's would; a show opens a HouseAdPanel and announces its start.
// Every other callback comes in a later frame, never inside the call.
class HouseAds final : public IAdsService, public std::enable_shared_from_this<HouseAds> {
public:
    static constexpr float kInitDelay = 0.1f;
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kShowSeconds = 5.f;
    static constexpr float kCallbackDelay = 0.01f;

    explicit HouseAds(HouseAdsFailures failures = {}) : failures(failures) {}
    void SetFailures(HouseAdsFailures f) { failures = f; }

    bool IsInitialized() const override { return initialized; }
    void Initialize(const std::string& gameId, bool testMode, IAdsInitializationListener* listener) override;
    void Load(const std::string& placement, IAdsLoadListener* listener) override;
    void Show(const std::string& placement, IAdsShowListener* listener) override;
    void Forget(const IAdsLoadListener* listener) override { ForgetAny(listener); }
    void Forget(const IAdsShowListener* listener) override { ForgetAny(listener); }

    bool IsLoaded(const std::string& placement) const { return loaded.count(placement) > 0; }
    // The ad on screen, if one is.
    HouseAdPanel* Showing() const;

private:
    // Runs `action` after `delay` on the game clock unless `listener` is forgotten first.
    void Later(float delay, const void* listener, std::function<void()> action);
    void Ended(const std::string& placement, AdShowCompletionState state);
    void ForgetAny(const void* listener);

    HouseAdsFailures failures;
    bool initialized = false;
    bool initializing = false;
    std::set<std::string> loading;
    std::set<std::string> loaded;
    struct Pending {
        uint64_t id;
        const void* listener;
    };
    std::vector<Pending> pending;
    uint64_t nextId = 1;
    engine::Ref<HouseAdPanel> showing;
    IAdsShowListener* showListener = nullptr;
    int shows = 0;
    std::shared_ptr<engine::Texture> pictures[HouseAdPicture::kDesigns];
};

}  // namespace kestrel
