#pragma once

#include "engine/core/Component.h"

namespace kestrel::engine {

class GameObject;

// Fades and switches off a whole subtree. Nested groups multiply their alpha and AND their flags
// up to a group that ignores its parents. Alpha never affects hit-testing; only blocksRaycasts does.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool v) { interactable = v; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups = v; }

    // The combined values of every enabled group on `go` and above it.
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

private:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace kestrel::engine
