#pragma once

#include "game/combat/motion/Motion.h"

namespace kestrel {

// Bobs the camera or the item through a jump: the jumping curves, then the falling curves.
class JumpMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() const override;
    engine::Vector3 GetEulerAngles() const override;

private:
    bool everJumped = false;
};

}  // namespace kestrel
