/*
 * Decides whether combat goes through the network, which takes both the online flag and an
 * installed network.
 */
#include "game/combat/network/CombatNetwork.h"

#include "game/combat/network/NetworkBody.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

CombatNetwork* CombatNetwork::Online() { return GameInfo::Get().isMp ? Installed() : nullptr; }

// An empty result tests false, so callers can branch on it alone.
OnlineBody OnlineBody::Of(const engine::GameObject& part) {
    CombatNetwork* network = CombatNetwork::Online();
    if (!network) return {};
    const NetworkBody* identity = NetworkBody::Of(part);
    return identity ? OnlineBody{network, identity} : OnlineBody{};
}

}  // namespace kestrel
