/*
 * Keeps the list of registered animators and evaluates the active, enabled ones on each Animate
 * call. Unregister only empties an entry, and Animate removes empty entries after its loop, so
 * positions stay stable while animators run code that registers or unregisters others.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace kestrel::engine {

AnimatorSystem& AnimatorSystem::Of(Engine& engine) {
    if (auto* s = engine.GetService<AnimatorSystem>()) return *s;
    return *engine.AddService(std::make_unique<AnimatorSystem>());
}

AnimatorSystem* AnimatorSystem::Find() {
    // Unlike Of, this never creates the service, and it checks that the engine exists before
    // asking for it.
    return Engine::Exists() ? Engine::Get().GetService<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Register(Animator* animator) {
    // A second entry for the same animator would advance it twice per frame.
    for (const auto& a : animators)
        if (a == animator) return;
    animators.emplace_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
    // Erasing here could shift the list under a running Animate loop and make it skip an animator.
    for (auto& a : animators)
        if (a.Get() == animator) a.Reset();
    compactPending = true;
}

size_t AnimatorSystem::Count() const {
    return static_cast<size_t>(
        std::count_if(animators.begin(), animators.end(), [](const Ref<Animator>& a) { return bool(a); }));
}

void AnimatorSystem::Animate(float dt) {
    // Index loop: events may enable more animators; they start next frame.
    size_t n = animators.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators[i].Get();
        if (!a) {
            compactPending = true;
            continue;
        }
        // Inactive or disabled animators stay in the list and are tested again on the next call.
        if (a->IsActiveAndEnabled()) a->Evaluate(dt);
    }
    if (compactPending) {
        std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
        compactPending = false;
    }
}

}  // namespace kestrel::engine
