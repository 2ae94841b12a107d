#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel {

class CharacterBehaviour;

// A per-body component that knows its body (the first CharacterBehaviour among its parents) and
// whether that body is the local player's own. Online bodies arrive with the networked players.
class OnPlayer : public engine::Behaviour {
public:
    engine::Ref<CharacterBehaviour> player;
    bool isPlayer = false;

    void Awake() override;
    CharacterBehaviour* GetPlayer() const { return player.Get(); }
};

}  // namespace kestrel
