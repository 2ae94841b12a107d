#pragma once

namespace kestrel {

// An interstitial ad is ready to show.
class IOnInterstitialAdLoaded {
public:
    virtual ~IOnInterstitialAdLoaded() = default;
    virtual void OnInterstitialAdLoaded() = 0;
};

}  // namespace kestrel
