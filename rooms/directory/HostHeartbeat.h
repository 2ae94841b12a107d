#pragma once

#include <cstdint>
#include <string>

#include "rooms/directory/HostDirectory.h"

namespace kestrel::rooms {

struct HeartbeatTiming {
    std::int64_t intervalMs = 1000;
    std::int64_t ttlMs = 3000;  // a host silent this long has left
};

// A room host's standing in the directory: its entry published again every interval with the
// time to live, so the entry outlives a beat or two and not a dead host.
class HostHeartbeat {
public:
    // directory must outlive the heartbeat.
    HostHeartbeat(HostDirectory& directory, std::string hostId, std::string address, HeartbeatTiming timing);

    // Publishes the load when a beat is due (the first call always); false with the reason when
    // the directory refused it, tried again at the next call.
    bool Beat(std::int64_t nowMs, std::uint32_t load, std::uint32_t rooms, std::string& error);
    // Takes the entry out at once.
    bool Leave(std::string& error);
    bool Registered() const { return registered; }

private:
    HostDirectory& directory;
    HostEntry entry;
    HeartbeatTiming timing;
    bool registered = false;
    bool due = true;
    std::int64_t nextMs = 0;
};

}  // namespace kestrel::rooms
