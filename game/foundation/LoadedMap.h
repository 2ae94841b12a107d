#pragma once

#include "game/catalogue/MapDefinition.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// The definition of the map whose scene this game loaded last; none before the first match and
// over the menu's backdrop. Rules, bots and the interface read the map's data here.
struct LoadedMap {
    static LoadedMap& Get() { return GameContext::Get().Part<LoadedMap>(); }

    // Owned by the map library, which lives as long as the program.
    const world::MapDefinition* definition = nullptr;
};

}  // namespace kestrel
