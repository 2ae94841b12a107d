#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel {

class Motion;

enum class ApplyMode { Override = 0, Add = 1 };

// Sums the springs of every motion on its object after each frame and writes them to the
// object's local position and rotation.
class MotionApplier : public engine::Behaviour {
public:
    ApplyMode applyMode = ApplyMode::Override;

    void Subscribe(Motion* motion);
    void LateUpdate() override;

private:
    std::vector<engine::Ref<Motion>> motions;
};

}  // namespace kestrel
