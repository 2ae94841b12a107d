#pragma once

#include "game/combat/health/OnPlayer.h"

namespace kestrel {

// On the body's camera rig. Online, a body that is not this client's own carries no cameras: the
// rig removes itself on its first frame (offline every body with a rig is the local player's).
class CamManager : public OnPlayer {
public:
    void Start() override;
};

}  // namespace kestrel
