#pragma once

#include "game/catalogue/Map.h"

namespace kestrel {

// A map of the list was selected online (Menu: none is).
class IOnMapSelected {
public:
    virtual ~IOnMapSelected() = default;
    virtual void OnMapSelected(Map map) = 0;
};

}  // namespace kestrel
