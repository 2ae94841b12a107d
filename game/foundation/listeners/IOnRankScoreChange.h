#pragma once

namespace kestrel {

// Rank score was added.
class IOnRankScoreChange {
public:
    virtual ~IOnRankScoreChange() = default;
    virtual void OnRankScoreChange() = 0;
};

}  // namespace kestrel
