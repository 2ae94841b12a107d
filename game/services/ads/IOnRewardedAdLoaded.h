#pragma once

namespace kestrel {

// Raised to every listener when a rewarded ad is ready to show.
class IOnRewardedAdLoaded {
public:
    virtual ~IOnRewardedAdLoaded() = default;
    virtual void OnRewardedAdLoaded() = 0;
};

}  // namespace kestrel
