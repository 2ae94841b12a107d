#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel {

class CharacterBehaviour;

// A per-body component that knows its body: the first CharacterBehaviour among its parents.
class OnPlayer : public engine::Behaviour {
public:
    engine::Ref<CharacterBehaviour> player;

    void Awake() override;
    CharacterBehaviour* GetPlayer() const { return player.Get(); }
};

}  // namespace kestrel
