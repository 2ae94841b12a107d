#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "rooms/ops/ChatOps.h"

namespace kestrel::rooms {

using ChatSessionId = std::uint64_t;

// One public channel: its subscribers and a ring of the last messages by arrival.
class ChatChannel {
public:
    void Add(ChatEntry entry);
    // The last count messages, oldest first.
    std::vector<ChatEntry> Last(std::size_t count) const;
    std::size_t HistorySize() const { return history.size(); }

    void Subscribe(ChatSessionId session);
    void Unsubscribe(ChatSessionId session, std::int64_t nowMs);
    const std::vector<ChatSessionId>& Subscribers() const { return subscribers; }
    // Whether it has had no subscriber for at least lingerMs.
    bool Expired(std::int64_t nowMs, std::int64_t lingerMs) const;

private:
    std::deque<ChatEntry> history;
    std::vector<ChatSessionId> subscribers;
    std::int64_t emptySinceMs = 0;
};

}  // namespace kestrel::rooms
