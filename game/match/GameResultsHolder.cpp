/*
 * Picks the winning side from the stored win counts, where blue stands for CT and red for T.
 */
#include "game/match/GameResultsHolder.h"

namespace kestrel {

Team GameResultsHolder::GetWinnerTeam() {
    const GameResultsHolder& results = Get();
    if (results.blueWinsCount > results.redWinsCount) return Team::CT;
    if (results.blueWinsCount < results.redWinsCount) return Team::T;
    return Team::Null;
}

}  // namespace kestrel
