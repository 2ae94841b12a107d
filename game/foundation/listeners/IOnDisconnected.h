#pragma once

namespace kestrel {

enum class DisconnectCause : int;

// The room service dropped the connection.
class IOnDisconnected {
public:
    virtual ~IOnDisconnected() = default;
    virtual void OnDisconnected(DisconnectCause cause) = 0;
};

}  // namespace kestrel
