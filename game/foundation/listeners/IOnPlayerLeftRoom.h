#pragma once

namespace kestrel {

// Another player left the room.
class IOnPlayerLeftRoom {
public:
    virtual ~IOnPlayerLeftRoom() = default;
    virtual void OnPlayerLeftRoom() = 0;
};

}  // namespace kestrel
