#pragma once

#include "engine/physics/Physics.h"

namespace kestrel {

// Per-team tuning of the bots (one object per team, shared by its bodies). Carried for tuning:
// no action or decision reads it.
class GeneralStats {
public:
    float patrolSpeed = 2;
    float chaseSpeed = 5;
    float evadeSpeed = 15;
    float patrolWaitTime = 2;
    int obstacleMask = engine::Physics::kDefaultRaycastLayers;
    float angleDeadzone = 5;
    float speedDampTime = 0.4f;
    float angularSpeedDampTime = 0.2f;
    float angleResponseTime = 0.2f;
    float aboveCoverHeight = 1.5f;
    int coverMask = engine::Physics::kDefaultRaycastLayers;
    int shotMask = engine::Physics::kDefaultRaycastLayers;
    int targetMask = engine::Physics::kDefaultRaycastLayers;
};

}  // namespace kestrel
