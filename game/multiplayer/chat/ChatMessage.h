#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/store/Json.h"

namespace kestrel {

// Which channel of the room a message goes to.
enum class ChannelType : int { Room = 0, CT = 1, T = 2 };

// One chat line as it travels: compact JSON with the fields in this order.
struct ChatMessage {
    std::int32_t actorId = 0;
    std::string message;
    // UTC as 100-ns ticks since 0001-01-01 in bits 0..61, the kind (1, UTC) in bits 62..63.
    std::int64_t dateBinary = 0;

    static constexpr std::int64_t kUtcKind = std::int64_t{1} << 62;
    static constexpr std::int64_t kTicksMask = kUtcKind - 1;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

    static std::int64_t DateBinaryFromUnixMillis(std::int64_t unixMillis);
    // Milliseconds since 1970 of dateBinary.
    std::int64_t UnixMillis() const;

    std::string ConvertToString() const;
    // None for text that is not such a record: another client's text is outside input.
    static std::optional<ChatMessage> ParseFromString(const std::string& data);
};

KESTREL_JSON_RECORD(ChatMessage, actorId, message, dateBinary)

}  // namespace kestrel
