#pragma once

#include "game/catalogue/Map.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The scenes of the screens that come later (shop menu, spray market, paint shop, case
// opening): each shows its title and a back button to the scene before it.
class LaterScreenScene {
public:
    static engine::GameObject& Build(Map map);
};

}  // namespace kestrel
