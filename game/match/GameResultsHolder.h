#pragma once

#include <memory>
#include <vector>

#include "game/foundation/Team.h"
#include "game/match/PlayerData.h"

namespace kestrel {

// The outcome of the last match, carried into the results scene. The win counts are written by
// classic matches only, so after a gun-game match they still hold the last classic result.
class GameResultsHolder {
public:
    static inline int blueWinsCount = 0;
    static inline int redWinsCount = 0;
    static inline std::vector<std::shared_ptr<PlayerData>> playersDatas;
    // The same record as the local player's entry in playersDatas.
    static inline std::shared_ptr<PlayerData> myPlayerData;

    // CT with more wins, T with fewer, Null on a tie.
    static Team GetWinnerTeam();
};

}  // namespace kestrel
