#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/Object.h"

namespace kestrel::engine {

class Animator;

// Evaluates every enabled Animator at the Animate stage of the frame, in the order they were
// enabled.
class AnimatorSystem : public EngineService {
public:
    // The engine's system, added on first use.
    static AnimatorSystem& Of(Engine& engine);
    static AnimatorSystem* Find();

    void Register(Animator* animator);
    void Unregister(Animator* animator);
    size_t Count() const;

    void Animate(float dt) override;

private:
    std::vector<Ref<Animator>> animators;
    bool compactPending = false;
};

}  // namespace kestrel::engine
