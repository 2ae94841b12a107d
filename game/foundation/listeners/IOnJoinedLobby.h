#pragma once

namespace kestrel {

// The client entered the default lobby.
class IOnJoinedLobby {
public:
    virtual ~IOnJoinedLobby() = default;
    virtual void OnJoinedLobby() = 0;
};

}  // namespace kestrel
