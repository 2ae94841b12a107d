#pragma once

namespace kestrel {

// Which panel of the results scene is shown.
enum class ResultState : int {
    Rank = 0,
    NewRankReward = 1,
    Reward = 2,
    Info = 3,
};

}  // namespace kestrel
