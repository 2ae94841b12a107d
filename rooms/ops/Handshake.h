#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rooms/ops/ParamError.h"
#include "rooms/protocol/Message.h"

namespace kestrel::rooms {

inline constexpr std::int32_t kRoomsProtocolVersion = 3;  // 2: transforms carry a PackedPose; 3: wire version 2
inline constexpr std::size_t kMaxNicknameChars = 32;
inline constexpr std::size_t kMaxAppIdBytes = 32;
inline constexpr std::size_t kMaxAppVersionBytes = 32;
inline constexpr std::size_t kMaxRegionBytes = 16;

// The client's first message.
struct Hello {
    std::int32_t protocolVersion = kRoomsProtocolVersion;
    std::string appId;
    std::string nickname;
    // Rooms are partitioned by app id and version: builds that differ never meet.
    std::string appVersion = "1";
    std::string region = "eu";
};

// The server's yes. The session number names the connection until it joins a room; it is not an
// actor number, which belongs to a room.
struct Accept {
    std::int32_t sessionNumber = 0;
    std::int64_t serverTimeMs = 0;
};

enum class RejectCause : std::int32_t { BadHello = 1, VersionMismatch = 2, UnknownApp = 3, ServerFull = 4 };

const char* RejectCauseName(RejectCause cause);

// The server's no, with a line for the log; the connection ends after it.
struct Reject {
    RejectCause cause = RejectCause::BadHello;
    std::string message;
};

Message WriteHello(const Hello& hello);
Message WriteAccept(const Accept& accept);
Message WriteReject(const Reject& reject);

// Each reads the whole message strictly: its op code, every parameter's type and bounds, no
// parameter beyond its own.
std::optional<ParamError> ReadHello(const Message& message, Hello& out);
std::optional<ParamError> ReadAccept(const Message& message, Accept& out);
std::optional<ParamError> ReadReject(const Message& message, Reject& out);

// The server's answer to a client's first message: an Accept, or a Reject saying why.
Message AnswerHello(const Message& message, const std::string& appId, std::int32_t sessionNumber, std::int64_t serverTimeMs);

}  // namespace kestrel::rooms
