#pragma once

#include "game/foundation/ConnectionState.h"

namespace kestrel {

// The connection to the room service changed state.
class IOnConnectionStateChange {
public:
    virtual ~IOnConnectionStateChange() = default;
    virtual void OnConnectionStateChange(ConnectionState newState) = 0;
};

}  // namespace kestrel
