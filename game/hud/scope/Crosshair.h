#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kestrel {

// The default scope: the aim mark at the centre of the game interface. Its picture shows only while
// the local player has a living body and no sniper scope is up; the scope manager may still hide
// the whole mark while its button is offered.
class Crosshair : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> picture;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

    // Whether the mark is on screen now.
    bool IsShown() const;

private:
    void Refresh();
};

}  // namespace kestrel
