#pragma once

namespace kestrel {

// Raised to every listener when an interstitial is ready to show.
class IOnInterstitialAdLoaded {
public:
    virtual ~IOnInterstitialAdLoaded() = default;
    virtual void OnInterstitialAdLoaded() = 0;
};

}  // namespace kestrel
