#pragma once

namespace kestrel {

// The ad service finished initialising.
class IOnAdsInitialized {
public:
    virtual ~IOnAdsInitialized() = default;
    virtual void OnAdsInitialized() = 0;
};

}  // namespace kestrel
