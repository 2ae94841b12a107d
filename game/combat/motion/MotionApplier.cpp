/*
 * Collects the motions that subscribe and, in LateUpdate, steps and sums them in the order of
 * subscription, each weighted by its alpha.
 */
#include "game/combat/motion/MotionApplier.h"

#include "engine/core/Transform.h"
#include "game/combat/motion/Motion.h"

namespace kestrel {

using namespace engine;

void MotionApplier::Subscribe(Motion* motion) { motions.emplace_back(motion); }

void MotionApplier::LateUpdate() {
    Vector3 location(0.f), rotation(0.f);
    for (auto& ref : motions) {
        Motion* motion = ref.Get();
        // A disabled motion is not ticked either, so its springs stand still until it is enabled
        // again.
        if (!motion || !motion->Enabled()) continue;
        motion->Tick();
        location += motion->GetLocation() * motion->alpha;
        rotation += motion->GetEulerAngles() * motion->alpha;
    }
    Transform* t = GetTransform();
    if (applyMode == ApplyMode::Override) {
        t->SetLocalPosition(location);
        t->SetLocalEulerAngles(rotation);
    } else {
        // Builds on the pose already there: from 1, an offset of 0.1 gives 1.1, and 1.2 a frame
        // later unless the pose is reset in between.
        t->SetLocalPosition(t->LocalPosition() + location);
        t->SetLocalEulerAngles(t->LocalEulerAngles() + rotation);
    }
}

}  // namespace kestrel
