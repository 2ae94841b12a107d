#pragma once

namespace kestrel {

// A rewarded ad is ready to show.
class IOnRewardedAdLoaded {
public:
    virtual ~IOnRewardedAdLoaded() = default;
    virtual void OnRewardedAdLoaded() = 0;
};

}  // namespace kestrel
