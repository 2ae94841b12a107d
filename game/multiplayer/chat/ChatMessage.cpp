/*
 * Converts chat lines to and from JSON, and their time between Unix milliseconds and tagged ticks.
 */
#include "game/multiplayer/chat/ChatMessage.h"

namespace kestrel {

std::int64_t ChatMessage::DateBinaryFromUnixMillis(std::int64_t unixMillis) {
    // One millisecond is 10000 ticks; the mask keeps the ticks out of the kind bits.
    return ((kUnixEpochTicks + unixMillis * 10000) & kTicksMask) | kUtcKind;
}

// The kind is masked off first; a part of a millisecond is dropped.
std::int64_t ChatMessage::UnixMillis() const { return ((dateBinary & kTicksMask) - kUnixEpochTicks) / 10000; }

std::string ChatMessage::ConvertToString() const { return engine::ToJson(*this, true); }

std::optional<ChatMessage> ChatMessage::ParseFromString(const std::string& data) {
    return engine::FromJson<ChatMessage>(data);
}

}  // namespace kestrel
