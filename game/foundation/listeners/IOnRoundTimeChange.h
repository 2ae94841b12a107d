#pragma once

namespace kestrel {

// The classic round clock ticked.
class IOnRoundTimeChange {
public:
    virtual ~IOnRoundTimeChange() = default;
    virtual void OnRoundTimeChange(int remainingTime, bool bombPlanted) = 0;
};

}  // namespace kestrel
