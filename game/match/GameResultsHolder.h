#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/catalogue/Team.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

// The outcome of the last match, carried into the results scene. The win counts are written by
// classic matches only, so after a gun-game match they still hold the last classic result.
class GameResultsHolder {
public:
    // This game's GameResultsHolder.
    static GameResultsHolder& Get() { return GameContext::Get().Part<GameResultsHolder>(); }
    int blueWinsCount = 0;
    int redWinsCount = 0;
    std::vector<std::shared_ptr<PlayerData>> playersDatas;
    // The same record as the local player's entry in playersDatas.
    std::shared_ptr<PlayerData> myPlayerData;
    // Of the match being played, from its start: kills by the weapon in the killer's hand
    // ("world" for the bomb and falls), and the classic rounds by how they ended.
    std::map<std::string, int> killsByWeapon;
    std::map<std::string, int> roundEnds;

    // CT with more wins, T with fewer, Null on a tie.
    static Team GetWinnerTeam();
};

}  // namespace kestrel
