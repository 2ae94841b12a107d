#pragma once

#include "game/combat/motion/Motion.h"

namespace kestrel {

// Follows the weapon's recoil curves over the shots of a burst. Its springs show only while the
// body reloads; the kick of each shot is in the fire clips.
class RecoilMotion : public Motion {
public:
    void Tick() override;
    engine::Vector3 GetLocation() const override;
    engine::Vector3 GetEulerAngles() const override;
};

}  // namespace kestrel
