#pragma once

namespace kestrel {

// The client entered a room.
class IOnJoinedRoom {
public:
    virtual ~IOnJoinedRoom() = default;
    virtual void OnJoinedRoom() = 0;
};

}  // namespace kestrel
