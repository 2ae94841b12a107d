#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/multiplayer/players/PoseBuffer.h"

namespace kestrel {

class NetworkBody;

// Our own body's pose for the others: root position and rotation, 18 times a second of game time,
// stamped with our game clock in milliseconds.
class OwnTransformSender : public engine::Behaviour {
public:
    static constexpr float kRate = 18;

    void Start() override;
    void LateUpdate() override;

private:
    void Send(float now);
    engine::Ref<NetworkBody> identity;
    float nextSend = 0;
};

// Another player's body follows the poses its owner sends, a little late and interpolated.
class RemoteTransformFollower : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    const PoseBuffer& Buffer() const { return buffer; }

private:
    engine::Ref<NetworkBody> identity;
    PoseBuffer buffer;
    std::int32_t lastStamp = 0;
    bool anyStamp = false;
};

}  // namespace kestrel
