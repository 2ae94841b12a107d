#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

class CharacterBehaviour;

// A per-body component that knows its body and whether that body is the local player's own:
// offline the one Character is, every other body is a bot's; online the body's network identity
// says whether this client owns it.
class OnPlayer : public engine::Behaviour {
public:
    engine::Ref<CharacterBehaviour> player;
    bool isPlayer = false;

    void Awake() override { ResolveBody(); }
    CharacterBehaviour* GetPlayer() const { return player.Get(); }

    // Finds the body again, as when the network identity arrives after creation.
    void ResolveBody();
    // ResolveBody on every such component of the body and its children.
    static void ResolveAll(engine::GameObject& body);
};

}  // namespace kestrel
