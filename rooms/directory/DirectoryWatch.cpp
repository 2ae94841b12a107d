/*
 * Compares a fresh directory read with the hosts kept from the last good one, reporting who
 * joined, who left and whether the least-loaded pick moved. The kept list is replaced only after
 * both differences are taken.
 */
#include "rooms/directory/DirectoryWatch.h"

#include <algorithm>

namespace kestrel::rooms {
namespace {

bool Lists(const std::vector<HostEntry>& hosts, const std::string& hostId) {
    return std::any_of(hosts.begin(), hosts.end(), [&](const HostEntry& h) { return h.hostId == hostId; });
}

}  // namespace

bool DirectoryWatch::Refresh(DirectoryChanges& changes, std::string& error) {
    changes = {};
    auto read = directory.LiveHosts(error);
    // A failed read leaves the kept hosts alone and changes empty.
    if (!read) return false;
    std::sort(read->begin(), read->end(),
              [](const HostEntry& a, const HostEntry& b) { return a.hostId < b.hostId; });
    for (const HostEntry& host : *read)
        if (!Lists(hosts, host.hostId)) changes.joined.push_back(host);
    for (const HostEntry& host : hosts)
        if (!Lists(*read, host.hostId)) changes.left.push_back(host.hostId);
    // PickHost works on hosts, so this pick must precede the move.
    const auto before = PickHost();
    hosts = std::move(*read);
    const auto after = PickHost();
    changes.pickChanged =
        before.has_value() != after.has_value() || (before && before->hostId != after->hostId);
    return true;
}

}  // namespace kestrel::rooms
