/*
 * Writes and reads the three messages that open a session, and decides the answer to the first. A
 * Hello goes through AnswerHello, which reads it, compares protocol version and app id, and
 * returns either an Accept or a Reject ready to send. Writers check nothing; readers refuse a
 * wrong op code, stray keys and values out of range, and may leave out partly filled on an error.
 */
#include "rooms/ops/Handshake.h"

#include <limits>

#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/ops/ParamReader.h"

namespace kestrel::rooms {
namespace {

// Applied only in ReadReject, so whoever fills a Reject must keep its message within this length.
constexpr std::size_t kMaxRejectMessageChars = 256;

Message Make(OpCode code) {
    Message message;
    message.opCode = static_cast<std::uint16_t>(code);
    return message;
}

std::optional<ParamError> WrongOp() {
    return ParamError{ParamErrorCode::Unknown, 0};
}

}  // namespace

const char* RejectCauseName(RejectCause cause) {
    switch (cause) {
        case RejectCause::BadHello: return "BadHello";
        case RejectCause::VersionMismatch: return "VersionMismatch";
        case RejectCause::UnknownApp: return "UnknownApp";
        case RejectCause::ServerFull: return "ServerFull";
    }
    // Reached only by a value outside the enum. With no default case above, compilers can warn
    // when a new cause has no name.
    return "Unknown";
}

Message WriteHello(const Hello& hello) {
    Message message = Make(OpCode::Hello);
    message.params.Set(param::kProtocolVersion, hello.protocolVersion);
    message.params.Set(param::kAppId, hello.appId);
    message.params.Set(param::kAppVersion, hello.appVersion);
    message.params.Set(param::kRegion, hello.region);
    message.params.Set(param::kNickname, hello.nickname);
    return message;
}

Message WriteAccept(const Accept& accept) {
    Message message = Make(OpCode::Accept);
    message.params.Set(param::kSessionNumber, accept.sessionNumber);
    message.params.Set(param::kServerTimeMs, accept.serverTimeMs);
    return message;
}

Message WriteReject(const Reject& reject) {
    Message message = Make(OpCode::Reject);
    message.params.Set(param::kCause, static_cast<std::int32_t>(reject.cause));
    message.params.Set(param::kMessage, reject.message);
    return message;
}

std::optional<ParamError> ReadHello(const Message& message, Hello& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::Hello)) return WrongOp();
    ParamReader reader(message.params);
    reader.OnlyKeys({param::kProtocolVersion, param::kAppId, param::kAppVersion, param::kRegion, param::kNickname});
    out.protocolVersion = reader.Int32(param::kProtocolVersion, 1, std::numeric_limits<std::int32_t>::max());
    out.appId = reader.Name(param::kAppId, 1, kMaxAppIdBytes);
    out.appVersion = reader.Name(param::kAppVersion, 1, kMaxAppVersionBytes);
    out.region = reader.Name(param::kRegion, 1, kMaxRegionBytes);
    out.nickname = reader.Text(param::kNickname, 1, kMaxNicknameChars);
    return reader.Error();
}

std::optional<ParamError> ReadAccept(const Message& message, Accept& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::Accept)) return WrongOp();
    ParamReader reader(message.params);
    reader.OnlyKeys({param::kSessionNumber, param::kServerTimeMs});
    // Session numbers start at 1, so an Accept written with 0 would be refused by its reader.
    out.sessionNumber = reader.Int32(param::kSessionNumber, 1, std::numeric_limits<std::int32_t>::max());
    out.serverTimeMs = reader.Int64(param::kServerTimeMs, 0, std::numeric_limits<std::int64_t>::max());
    return reader.Error();
}

std::optional<ParamError> ReadReject(const Message& message, Reject& out) {
    if (message.opCode != static_cast<std::uint16_t>(OpCode::Reject)) return WrongOp();
    ParamReader reader(message.params);
    reader.OnlyKeys({param::kCause, param::kMessage});
    // The range makes the cast sound, and relies on ServerFull being the highest cause: one added
    // above it is refused here until the bound moves.
    out.cause = static_cast<RejectCause>(reader.Int32(param::kCause, 1, static_cast<std::int32_t>(RejectCause::ServerFull)));
    out.message = reader.Text(param::kMessage, 0, kMaxRejectMessageChars);
    return reader.Error();
}

// The caller has the session number ready beforehand; it goes unused when the answer is a Reject.
// ServerFull is not decided here, so a full server has to be handled by the caller.
Message AnswerHello(const Message& message, const std::string& appId, std::int32_t sessionNumber, std::int64_t serverTimeMs) {
    Hello hello;
    if (auto error = ReadHello(message, hello)) {
        // A version we do not speak may shape the rest differently: say so rather than BadHello.
        const Value* version = message.params.Find(TableKey(int{param::kProtocolVersion}));
        // A missing version, or one that is not an int32, leaves this null and the answer is
        // BadHello with the reader's error. So does a matching version with, say, an empty app id.
        const auto* number = version ? version->As<std::int32_t>() : nullptr;
        if (number && *number != kRoomsProtocolVersion) return WriteReject({RejectCause::VersionMismatch, "protocol version"});
        return WriteReject({RejectCause::BadHello, error->Text()});
    }
    // Checked before the app id, so a client wrong on both counts is told about the version.
    if (hello.protocolVersion != kRoomsProtocolVersion) return WriteReject({RejectCause::VersionMismatch, "protocol version"});
    if (hello.appId != appId) return WriteReject({RejectCause::UnknownApp, "app id"});
    return WriteAccept({sessionNumber, serverTimeMs});
}

}  // namespace kestrel::rooms
