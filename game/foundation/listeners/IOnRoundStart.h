#pragma once

namespace kestrel {

// A classic round started.
class IOnRoundStart {
public:
    virtual ~IOnRoundStart() = default;
    virtual void OnRoundStart() = 0;
};

}  // namespace kestrel
