#pragma once

namespace kestrel {

// A new rank was reached.
class IOnNewRank {
public:
    virtual ~IOnNewRank() = default;
    virtual void OnNewRank() = 0;
};

}  // namespace kestrel
