#pragma once

#include "game/foundation/connection/ConnectionState.h"

namespace kestrel {

// The client's standing with the room service changed.
class IOnConnectionStateChange {
public:
    virtual ~IOnConnectionStateChange() = default;
    virtual void OnConnectionStateChange(ConnectionState state) = 0;
};

}  // namespace kestrel
