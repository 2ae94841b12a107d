#pragma once

namespace kestrel {

// Raised to every listener when the ad service is ready to load.
class IOnAdsInitialized {
public:
    virtual ~IOnAdsInitialized() = default;
    virtual void OnAdsInitialized() = 0;
};

}  // namespace kestrel
