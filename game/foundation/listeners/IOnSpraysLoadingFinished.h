#pragma once

namespace kestrel {

// The spray market's catalogue is ready.
class IOnSpraysLoadingFinished {
public:
    virtual ~IOnSpraysLoadingFinished() = default;
    virtual void OnSpraysLoadingFinished() = 0;
};

}  // namespace kestrel
