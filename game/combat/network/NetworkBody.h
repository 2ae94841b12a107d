#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace kestrel {

// The room identity of a networked body, online only: set by the multiplayer layer when it makes
// the body, before the body's first frame. Offline bodies carry none.
class NetworkBody : public engine::Behaviour {
public:
    int netId = 0;
    int ownerActor = 0;
    // This client owns the body: its inputs steer it and its health is decided here.
    bool isOwn = false;

    // The identity on `object` or its nearest parent that has one; none offline.
    static NetworkBody* Of(const engine::GameObject& object) { return object.GetComponentInParent<NetworkBody>(true); }
};

}  // namespace kestrel
