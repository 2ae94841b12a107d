/*
 * Searches the point's mode list, so a point with an empty list is available in no mode.
 */
#include "game/match/SpawnPoint.h"

#include <algorithm>

namespace kestrel {

bool SpawnPoint::IsAvailableIn(GameMode mode) const {
    return std::find(availableGameModes.begin(), availableGameModes.end(), mode) != availableGameModes.end();
}

}  // namespace kestrel
