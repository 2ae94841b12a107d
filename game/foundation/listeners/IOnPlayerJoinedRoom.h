#pragma once

namespace kestrel {

// Another player entered the room.
class IOnPlayerJoinedRoom {
public:
    virtual ~IOnPlayerJoinedRoom() = default;
    virtual void OnPlayerJoinedRoom() = 0;
};

}  // namespace kestrel
