#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rooms/client/CallHandlers.h"
#include "rooms/ops/NetId.h"
#include "rooms/protocol/Quat.h"
#include "rooms/protocol/Vec3.h"

namespace kestrel::rooms {

struct NetworkIdentity {
    std::int32_t netId = 0;
    std::int32_t owner = 0;  // 0 for a scene identity
    bool isOwn = false;
};

// The game's side of a networked object. The registry sets the identity before any hook runs.
class NetworkObject {
public:
    virtual ~NetworkObject() = default;

    const NetworkIdentity& Identity() const { return identity; }
    CallHandlers& Calls() { return calls; }
    const CallHandlers& Calls() const { return calls; }

    // Identity, owner and is-own are already set.
    virtual void OnNetworkCreated() {}
    // Removed from the room's objects (destroyed by its owner, its owner left, or we left).
    virtual void OnNetworkDestroyed() {}

private:
    friend class NetworkObjects;
    NetworkIdentity identity;
    CallHandlers calls;
};

// Makes the game's objects from a template name, for our own creations and the others' copies.
class NetworkObjectFactory {
public:
    virtual ~NetworkObjectFactory() = default;
    // Null when the template is unknown.
    virtual std::unique_ptr<NetworkObject> Make(const std::string& templateName, Vec3 position, Quat rotation) = 0;
};

}  // namespace kestrel::rooms
