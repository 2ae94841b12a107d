#pragma once

namespace kestrel {

// The spray market was opened before its catalogue was ready.
class IOnSpraysNotLoadedYet {
public:
    virtual ~IOnSpraysNotLoadedYet() = default;
    virtual void OnSpraysNotLoadedYet() = 0;
};

}  // namespace kestrel
