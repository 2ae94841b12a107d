#pragma once

#include "game/foundation/ConnectionState.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/listeners/IOnConnectionStateChange.h"

namespace kestrel {

// Where the client stands with the room service; every change is logged.
class ConnectionStateManager : public StateHolder<ConnectionState, IOnConnectionStateChange,
                                                  &IOnConnectionStateChange::OnConnectionStateChange> {
public:
    static void UpdateState(ConnectionState newState);
};

}  // namespace kestrel
