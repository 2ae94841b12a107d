/*
 * Chooses the least-loaded host from a list and checks that a host id is 1 to 64 plain ASCII
 * characters.
 */
#include "rooms/directory/HostDirectory.h"

#include <algorithm>
#include <tuple>

namespace kestrel::rooms {

std::optional<HostEntry> LeastLoaded(const std::vector<HostEntry>& hosts) {
    const auto best =
        std::min_element(hosts.begin(), hosts.end(), [](const HostEntry& a, const HostEntry& b) {
            // Compared field by field: with equal load, 1 room beats 2 whatever the ids.
            return std::tie(a.load, a.rooms, a.hostId) < std::tie(b.load, b.rooms, b.hostId);
        });
    // Only an empty list ends here.
    if (best == hosts.end()) return std::nullopt;
    return *best;
}

bool IsPlainHostId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

}  // namespace kestrel::rooms
