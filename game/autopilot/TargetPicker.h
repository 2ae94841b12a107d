#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel {

class CharacterBehaviour;

// An enemy in sight and where to shoot it.
struct PilotSighting {
    engine::Ref<CharacterBehaviour> body;
    engine::Vector3 aimPoint{0.f};
    float distance = 0;
};

// Finds the enemies a person at the pilot's eyes would see: living bodies of the other side,
// nearest first, in front of the view (or very close), with nothing solid on the line between.
class TargetPicker {
public:
    static constexpr float kSightRange = 80;
    static constexpr float kFieldOfView = 150;  // degrees, whole cone
    static constexpr float kHeardDistance = 4;  // this close counts as noticed from any side
    static constexpr int kMaxRayChecks = 4;

    // The nearest enemy of `self` in sight, or none.
    static std::optional<PilotSighting> Pick(const CharacterBehaviour& self, const engine::Vector3& eye,
                                             const engine::Vector3& forward);
    // Living bodies of the other side, nearest first (gun game sides too).
    static std::vector<CharacterBehaviour*> LivingEnemies(const CharacterBehaviour& self);
    // Where on the body a shot goes: its aim marker, else its chest.
    static engine::Vector3 AimPoint(const CharacterBehaviour& body);
    // Nothing but the target itself between `eye` and `point`.
    static bool InLineOfSight(const engine::Vector3& eye, const CharacterBehaviour& target, const engine::Vector3& point);
};

}  // namespace kestrel
