#pragma once

#include <vector>

namespace kestrel {

struct RoomInfo;

// The lobby's room list changed.
class IOnRoomListUpdate {
public:
    virtual ~IOnRoomListUpdate() = default;
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& roomList) = 0;
};

}  // namespace kestrel
