#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel {

// A climbable box given by two corner offsets from the ladder's position. It notes, each physics
// step, whether the body the LaddersManager tracks stands inside.
class Ladder : public engine::Behaviour {
public:
    bool hasPlayer = false;
    engine::Vector3 pos1{0.f};  // lower corner offset
    engine::Vector3 pos2{0.f};  // upper corner offset

    engine::Vector3 GetLadderPos1() const;
    engine::Vector3 GetLadderPos2() const;

    void FixedUpdate() override;
};

}  // namespace kestrel
