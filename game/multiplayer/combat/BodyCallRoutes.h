#pragma once

#include "rooms/client/CallHandlers.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The calls the room addresses to a networked body that combat answers ("RPC_OnDamage",
// "RPC_DropWeapon", "RPC_OnWeaponPickedUp"), routed to the body's components.
class BodyCallRoutes {
public:
    // Called once for every "player_mp" body, own or remote, when its network object is made.
    static void Register(rooms::CallHandlers& calls, engine::GameObject& body);
};

}  // namespace kestrel
