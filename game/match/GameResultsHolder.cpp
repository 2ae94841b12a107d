#include "game/match/GameResultsHolder.h"

namespace kestrel {

Team GameResultsHolder::GetWinnerTeam() {
    if (blueWinsCount > redWinsCount) return Team::CT;
    if (blueWinsCount < redWinsCount) return Team::T;
    return Team::Null;
}

}  // namespace kestrel
