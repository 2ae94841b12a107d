/*
 * Keeps a channel's recent messages and its subscriber list, and notes when the last subscriber
 * left so that the owner can tell when to drop it.
 */
#include "rooms/chat/ChatChannel.h"

#include <algorithm>

namespace kestrel::rooms {

void ChatChannel::Add(ChatEntry entry) {
    history.push_back(std::move(entry));
    // One in, one out: the oldest message goes once the limit is passed.
    if (history.size() > kChatHistoryMax) history.pop_front();
}

std::vector<ChatEntry> ChatChannel::Last(std::size_t count) const {
    // Asking for 50 of 3 gives 3; without the limit the iterator would run past the front.
    const std::size_t n = std::min(count, history.size());
    return {history.end() - static_cast<std::ptrdiff_t>(n), history.end()};
}

void ChatChannel::Subscribe(ChatSessionId session) {
    // A session is listed once however often it subscribes, so it is not sent a message twice.
    if (std::find(subscribers.begin(), subscribers.end(), session) == subscribers.end()) subscribers.push_back(session);
}

void ChatChannel::Unsubscribe(ChatSessionId session, std::int64_t nowMs) {
    // The clock starts only when this call removed the last subscriber; a repeated unsubscribe
    // does not restart it.
    if (std::erase(subscribers, session) && subscribers.empty()) emptySinceMs = nowMs;
}

bool ChatChannel::Expired(std::int64_t nowMs, std::int64_t lingerMs) const {
    return subscribers.empty() && nowMs - emptySinceMs >= lingerMs;
}

}  // namespace kestrel::rooms
