#pragma once

#include "game/foundation/Map.h"

namespace kestrel {

// A map was picked in the play setup.
class IOnMapSelected {
public:
    virtual ~IOnMapSelected() = default;
    virtual void OnMapSelected(Map map) = 0;
};

}  // namespace kestrel
