#pragma once

#include "game/catalogue/Plant.h"

namespace kestrel {

// The bomb was planted at a site.
class IOnBombPlanted {
public:
    virtual ~IOnBombPlanted() = default;
    virtual void OnBombPlanted(Plant plant) = 0;
};

}  // namespace kestrel
