#pragma once

namespace kestrel {

// The room's custom properties changed.
class IOnRoomPropertiesUpdate {
public:
    virtual ~IOnRoomPropertiesUpdate() = default;
    virtual void OnRoomPropertiesUpdate() = 0;
};

}  // namespace kestrel
