#pragma once

namespace kestrel {

// The client left the lobby.
class IOnLeftLobby {
public:
    virtual ~IOnLeftLobby() = default;
    virtual void OnLeftLobby() = 0;
};

}  // namespace kestrel
