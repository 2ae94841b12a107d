/*
 * Publishes one host's entry at a steady pace and withdraws it on leaving.
 */
#include "rooms/directory/HostHeartbeat.h"

namespace kestrel::rooms {

HostHeartbeat::HostHeartbeat(HostDirectory& directory, std::string hostId, std::string address,
                             HeartbeatTiming timing)
    : directory(directory), entry{std::move(hostId), std::move(address), 0, 0}, timing(timing) {}

bool HostHeartbeat::Beat(std::int64_t nowMs, std::uint32_t load, std::uint32_t rooms, std::string& error) {
    // With an interval of 1000, a beat published at 5000 makes calls up to 5999 return true
    // without publishing.
    if (!due && nowMs < nextMs) return true;
    entry.load = load;
    entry.rooms = rooms;
    const bool published = directory.Publish(entry, timing.ttlMs, error);
    // A failed beat is retried on the next call rather than a whole interval later.
    due = !published;
    nextMs = nowMs + timing.intervalMs;
    // Stays true after a later failed beat, since the earlier entry may still be live and Leave
    // must remove it.
    registered = registered || published;
    return published;
}

bool HostHeartbeat::Leave(std::string& error) {
    if (!registered) return true;
    registered = false;
    return directory.Remove(entry.hostId, error);
}

}  // namespace kestrel::rooms
