#pragma once

#include "game/combat/motion/Motion.h"

namespace kestrel {

// Lets the camera or the item trail behind looking and moving.
class SwayMotion : public Motion {
public:
    void Tick() override;
};

}  // namespace kestrel
