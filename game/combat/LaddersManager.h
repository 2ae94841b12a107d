#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/combat/Ladder.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// Knows whether the tracked body stands in any ladder of the scene.
class LaddersManager : public SceneSingleton<LaddersManager> {
public:
    std::vector<engine::Ref<Ladder>> ladders;
    bool playerOnLadder = false;
    // The tracked body; none until SetPlayer.
    engine::Ref<engine::Component> player;

    void SetPlayer(engine::Component* body) { player.Reset(body); }
    bool IsPlayerOnLadder() const { return playerOnLadder; }

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kestrel
