#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kestrel {

class CharacterBehaviour;
class NetworkBody;

// One "player_mp" template is this client's first-person body and everybody else's puppet: the
// body keeps the half that fits whose it is and loses the other before any of its hooks run.
class MpPlayerObjectManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Component>> localPlayerComponents;
    std::vector<engine::Ref<engine::Component>> otherPlayerComponents;
    std::vector<engine::Ref<engine::GameObject>> localPlayerObjects;
    std::vector<engine::Ref<engine::GameObject>> otherPlayerObjects;
    engine::Ref<NetworkBody> networkIdentity;

    // Destroys the remote-only entries on our own body, the local-only ones on another's.
    void KeepHalf(bool isOwn);
    // Character on our own body, OtherCharacter on another's; none before KeepHalf.
    CharacterBehaviour* GetCharacter() const;
    // Moves the weapons of the body's hands that were never drawn onto the weapon rack, for the
    // next body to take instead of building them again.
    static void RackUnusedWeapons(engine::GameObject& body);
};

}  // namespace kestrel
