#pragma once

#include "rooms/client/CallHandlers.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The calls the room addresses to a networked body that combat answers ("RPC_OnDamage",
// "RPC_DropWeapon", "RPC_OnWeaponPickedUp"), routed to the body's components. A call whose
// shooter or body is not the raising actor's is dropped.
class BodyCallRoutes {
public:
    // Called once for every "player_mp" body, own or remote, when its network object is made and
    // its NetworkBody holds the identity; the body's per-body parts then learn whether it is this
    // client's own (OnPlayer::ResolveAll).
    static void Register(rooms::CallHandlers& calls, engine::GameObject& body);
};

}  // namespace kestrel
