#pragma once

namespace kestrel {

// The stored g-coins changed.
class IOnGCoinsUpdate {
public:
    virtual ~IOnGCoinsUpdate() = default;
    virtual void OnGCoinsUpdate(int gcoins) = 0;
};

}  // namespace kestrel
