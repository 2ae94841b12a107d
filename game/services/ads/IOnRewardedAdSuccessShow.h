#pragma once

namespace kestrel {

// Raised to every listener when a rewarded ad was watched to its end.
class IOnRewardedAdSuccessShow {
public:
    virtual ~IOnRewardedAdSuccessShow() = default;
    virtual void OnRewardedAdSuccessShow() = 0;
};

}  // namespace kestrel
