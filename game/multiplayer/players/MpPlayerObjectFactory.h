#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "rooms/client/NetworkObject.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel::rooms {
class RoomClient;
}

namespace kestrel {

// Makes the "player_mp" bodies of the room, our own and the others' copies, while an online match
// scene lives: installed on the room client on creation, taken off on destruction. Each body
// learns its identity before its first frame; a body destroyed here leaves the room too, and one
// the room destroys goes from the scene.
class MpPlayerObjectFactory : public engine::Behaviour, public rooms::NetworkObjectFactory {
public:
    void Awake() override;
    void OnDestroy() override;

    std::unique_ptr<rooms::NetworkObject> Make(const std::string& templateName, rooms::Vec3 position,
                                               rooms::Quat rotation) override;

    // The scene object of a body made here; none for anything else.
    static engine::GameObject* BodyOf(rooms::NetworkObject* object);

private:
    rooms::RoomClient* installedOn = nullptr;
    // Inactive: bodies wait here, asleep, until they know their identity.
    engine::Ref<engine::GameObject> unborn;
};

}  // namespace kestrel
