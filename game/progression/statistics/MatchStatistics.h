#pragma once

#include "game/foundation/PlayerData.h"

namespace kestrel {

// A finished match into the statistics, with GameInfo's map, mode and online flag. It may throw:
// the reward panel catches and logs it.
struct MatchStatistics {
    static void Save(const PlayerData& player, bool won);
};

}  // namespace kestrel
