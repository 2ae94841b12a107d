#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/health/OnPlayer.h"

namespace kestrel::engine {
class WorldLabel;
}

namespace kestrel {

// The nickname over another player's head in the colour of their side, turned to the camera.
class NicknameTextManager : public OnPlayer {
public:
    engine::Ref<engine::WorldLabel> nicknameText;
    engine::Ref<engine::Transform> cam;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kestrel
