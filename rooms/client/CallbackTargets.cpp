/*
 * Keeps live targets in the order added, each under an id that is not reused, so IsLive can tell a
 * running dispatch whether a target in its snapshot still stands.
 */
#include "rooms/client/CallbackTargets.h"

#include <algorithm>

namespace kestrel::rooms {

void CallbackTargets::Add(RoomCallbacks& target) {
    const bool present = std::any_of(live.begin(), live.end(), [&](const Entry& e) { return e.target == &target; });
    if (!present) live.push_back({&target, nextId++});
}

void CallbackTargets::Remove(RoomCallbacks& target) {
    std::erase_if(live, [&](const Entry& e) { return e.target == &target; });
}

bool CallbackTargets::IsLive(std::uint64_t id) const {
    return std::any_of(live.begin(), live.end(), [&](const Entry& e) { return e.id == id; });
}

}  // namespace kestrel::rooms
