#pragma once

namespace kestrel {

// The bomb was defused.
class IOnBombDefused {
public:
    virtual ~IOnBombDefused() = default;
    virtual void OnBombDefused() = 0;
};

}  // namespace kestrel
