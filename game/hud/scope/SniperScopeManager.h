#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The sniper scope overlay of the HUD and its button, which cycles off, near and far zoom.
class SniperScopeManager : public SceneSingleton<SniperScopeManager> {
public:
    engine::Ref<engine::GameObject> defaultScope;  // the crosshair
    engine::Ref<engine::GameObject> sniperScope;   // the scope overlay
    engine::Ref<engine::GameObject> useScopeBtn;
    engine::Ref<engine::Transform> gameInfoLayout;  // the kill feed
    int scopeState = 0;

    void Start() override;

    void SetButtonVisible(bool visible);
    void ChangeScopeState(int state);
    // The button: off, near, far, off again.
    void ChangeScopeState();
    bool IsScoping() const { return scopeState != 0; }
    float GetJoystickSensitivity() const;

private:
    void Apply();
};

}  // namespace kestrel
