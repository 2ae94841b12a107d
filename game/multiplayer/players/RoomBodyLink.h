#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace kestrel {

// Our own body destroyed in the scene (a scene change, a destroy that did not go through the
// room) leaves the room too, so that no copy of it stays behind on the other clients.
class RoomBodyLink : public engine::Behaviour {
public:
    // The identity is read on waking: a dying object is not searched any more.
    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t netId = 0;
    bool isOwn = false;
};

}  // namespace kestrel
