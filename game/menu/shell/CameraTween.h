#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class Transform;
}

namespace kestrel {

// Flies the backdrop camera along a smooth path through the markers, without end.
class CameraTween : public engine::Behaviour {
public:
    void Start() override;

    engine::Ref<engine::Transform> cam;
    std::vector<engine::Ref<engine::Transform>> camTransforms;
    float duration = 50;
    float lookAhead = 0.01f;
    std::optional<engine::Vector3> lookAt;
    bool isYoyo = false;
    bool isLinearEasing = false;
    std::vector<engine::Vector3> camPositions;
};

}  // namespace kestrel
