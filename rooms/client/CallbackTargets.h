#pragma once

#include <cstdint>
#include <vector>

#include "rooms/client/RoomCallbacks.h"

namespace kestrel::rooms {

// The targets every callback goes to. Targets may be added or removed at any time, also from
// inside a callback (a scene load destroys some): a dispatch runs over the targets as they were
// when it began and skips any removed since.
class CallbackTargets {
public:
    // Adding a target twice keeps one.
    void Add(RoomCallbacks& target);
    void Remove(RoomCallbacks& target);
    std::size_t Count() const { return live.size(); }

    template <class Call>
    void Dispatch(Call&& call) {
        if (live.empty()) return;
        const std::vector<Entry> snapshot = live;
        for (const Entry& entry : snapshot) {
            if (IsLive(entry.id)) call(*entry.target);
        }
    }

private:
    struct Entry {
        RoomCallbacks* target;
        std::uint64_t id;  // a target removed and another added at its address is not the same one
    };
    bool IsLive(std::uint64_t id) const;

    std::vector<Entry> live;
    std::uint64_t nextId = 1;
};

}  // namespace kestrel::rooms
