/*
 * Logs the new state before the base applies it. Calling the base's UpdateState directly would
 * skip the log line.
 */
#include "game/foundation/ConnectionStateManager.h"

#include <string>

#include "engine/core/Log.h"

namespace kestrel {

void ConnectionStateManager::UpdateState(ConnectionState newState) {
    engine::Log("Connection state change:" + std::string(ToString(newState)));
    StateHolder::UpdateState(newState);
}

}  // namespace kestrel
