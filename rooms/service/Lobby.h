#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rooms/protocol/Value.h"
#include "rooms/service/SessionId.h"

namespace kestrel::rooms {

class Room;

// The lobby of each partition (app id and version): who is in it, which rooms its members have
// been told are listed and which changed since, so a delta names only those, at most once per
// interval.
class Lobby {
public:
    struct Update {
        std::vector<SessionId> to;
        Array entries;
    };
    using FindRoom = std::function<const Room*(const std::string& name)>;

    explicit Lobby(std::int64_t intervalMs) : intervalMs(intervalMs) {}

    void Enter(const std::string& partition, SessionId session);
    void Leave(const std::string& partition, SessionId session);
    // Something the list shows of this room changed (or it came or went).
    void Touch(const std::string& partition, const std::string& room);
    // The deltas due now: each changed room's entry, or once its removal; rooms no member was
    // told of and that are not listed now are left out.
    void Due(std::int64_t nowMs, const FindRoom& find, std::vector<Update>& out);

private:
    struct Partition {
        std::vector<SessionId> members;
        std::vector<std::string> listed;
        std::vector<std::string> changed;
        std::int64_t lastDeltaMs = 0;
    };

    std::int64_t intervalMs;
    std::map<std::string, Partition> partitions;
};

}  // namespace kestrel::rooms
