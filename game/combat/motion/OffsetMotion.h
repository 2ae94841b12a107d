#pragma once

#include "game/combat/motion/Motion.h"

namespace kestrel {

// Settles the camera or the item into the position of the current pose and of the running action.
class OffsetMotion : public Motion {
public:
    void Tick() override;
};

}  // namespace kestrel
