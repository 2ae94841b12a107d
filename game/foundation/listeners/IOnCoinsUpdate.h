#pragma once

namespace kestrel {

// The stored coins changed.
class IOnCoinsUpdate {
public:
    virtual ~IOnCoinsUpdate() = default;
    virtual void OnCoinsUpdate(int coins) = 0;
};

}  // namespace kestrel
