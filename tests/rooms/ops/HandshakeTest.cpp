/*
 * Checks the messages that open a connection, without any network. The Write functions build a
 * Message, the Read functions return an optional error and fill their output, and AnswerHello
 * turns a client's hello into an Accept or a Reject. The fault tables start from GoodHello and
 * spoil a fresh copy per case, so the expected error belongs to that one change.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/Value.h"

namespace kestrel::rooms {
namespace {

constexpr char kApp[] = "kestrel";

// The starting point for the fault cases. It must itself be valid, or they would fail for the
// wrong reason; the "good" answer case confirms that it is accepted.
Message GoodHello() {
    return WriteHello({kRoomsProtocolVersion, kApp, "Ana"});
}

TEST(RoomHandshake, HelloAcceptAndRejectReadBackWhatWasWritten) {
    Hello hello;
    // False means no error. The nickname mixes plain, two-byte and four-byte characters, which
    // must come back byte for byte.
    ASSERT_FALSE(ReadHello(WriteHello({1, "kestrel.app-2", "Zoë 🦅"}), hello));
    EXPECT_EQ(hello.appId, "kestrel.app-2");
    EXPECT_EQ(hello.nickname, "Zoë 🦅");
    Accept accept;
    // 123456789012 is beyond the 32-bit range, so a time cut to 32 bits would be noticed.
    ASSERT_FALSE(ReadAccept(WriteAccept({7, 123456789012}), accept));
    EXPECT_EQ(accept.sessionNumber, 7);
    EXPECT_EQ(accept.serverTimeMs, 123456789012);
    Reject reject;
    ASSERT_FALSE(ReadReject(WriteReject({RejectCause::UnknownApp, "app id"}), reject));
    EXPECT_EQ(reject.cause, RejectCause::UnknownApp);
    EXPECT_EQ(reject.message, "app id");
}

// One change to a good hello and the exact error it must cause, code and parameter together.
struct BadHelloCase {
    const char* name;
    std::function<void(Message&)> spoil;
    ParamError error;
};

TEST(RoomHandshake, EveryFaultOfAHelloIsNamed) {
    // Parameter 0 is expected where no numbered one is to blame: a wrong op code or a key given by
    // name. Types are strict, so version 1 as an int64 is refused. "a\xC3" ends in the middle of a
    // character, and "\xC0\xAF" spells a slash in two bytes where UTF-8 allows one. Unexpected
    // keys are faults too and are not ignored.
    const std::vector<BadHelloCase> cases = {
        {"wrong op", [](Message& m) { m.opCode = static_cast<std::uint16_t>(OpCode::JoinRoom); }, {ParamErrorCode::Unknown, 0}},
        {"no version", [](Message& m) { m.params.Erase(param::kProtocolVersion); }, {ParamErrorCode::Missing, param::kProtocolVersion}},
        {"version as int64", [](Message& m) { m.params.Set(param::kProtocolVersion, std::int64_t{1}); },
         {ParamErrorCode::WrongType, param::kProtocolVersion}},
        {"version 0", [](Message& m) { m.params.Set(param::kProtocolVersion, 0); }, {ParamErrorCode::OutOfRange, param::kProtocolVersion}},
        {"no app", [](Message& m) { m.params.Erase(param::kAppId); }, {ParamErrorCode::Missing, param::kAppId}},
        {"empty app", [](Message& m) { m.params.Set(param::kAppId, ""); }, {ParamErrorCode::TooShort, param::kAppId}},
        {"long app", [](Message& m) { m.params.Set(param::kAppId, std::string(33, 'a')); }, {ParamErrorCode::TooLong, param::kAppId}},
        {"app with a space", [](Message& m) { m.params.Set(param::kAppId, "kes trel"); }, {ParamErrorCode::BadText, param::kAppId}},
        {"nickname as bool", [](Message& m) { m.params.Set(param::kNickname, true); }, {ParamErrorCode::WrongType, param::kNickname}},
        {"empty nickname", [](Message& m) { m.params.Set(param::kNickname, ""); }, {ParamErrorCode::TooShort, param::kNickname}},
        {"33 chars", [](Message& m) { m.params.Set(param::kNickname, std::string(33, 'x')); }, {ParamErrorCode::TooLong, param::kNickname}},
        {"invalid utf-8", [](Message& m) { m.params.Set(param::kNickname, "a\xC3"); }, {ParamErrorCode::BadText, param::kNickname}},
        {"overlong utf-8", [](Message& m) { m.params.Set(param::kNickname, "\xC0\xAF"); }, {ParamErrorCode::BadText, param::kNickname}},
        {"control char", [](Message& m) { m.params.Set(param::kNickname, "a\nb"); }, {ParamErrorCode::BadText, param::kNickname}},
        {"region with a space", [](Message& m) { m.params.Set(param::kRegion, "e u"); }, {ParamErrorCode::BadText, param::kRegion}},
        {"no app version", [](Message& m) { m.params.Erase(param::kAppVersion); }, {ParamErrorCode::Missing, param::kAppVersion}},
        {"extra key", [](Message& m) { m.params.Set(param::kRoomName, "r1"); }, {ParamErrorCode::Unknown, param::kRoomName}},
        {"named key", [](Message& m) { m.params.Set("x", 1); }, {ParamErrorCode::Unknown, 0}},
    };
    for (const auto& c : cases) {
        Message message = GoodHello();
        c.spoil(message);
        Hello hello;
        const auto error = ReadHello(message, hello);
        // Stops here if there is no error, since the next line dereferences it.
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(*error, c.error) << c.name << ": " << error->Text();
    }
}

TEST(RoomHandshake, ThirtyTwoCharactersOfFourBytesEachAreANickname) {
    std::string nickname;
    // 32 times 4 bytes is 128 bytes, yet it is accepted: the limit counts characters, not bytes.
    // The table above refuses 33 one-byte letters.
    for (int i = 0; i < 32; ++i) nickname += "🦅";
    Message message = GoodHello();
    message.params.Set(param::kNickname, nickname);
    Hello hello;
    EXPECT_FALSE(ReadHello(message, hello));
}

// For an Accept the cause is left empty and is not looked at.
struct AnswerCase {
    const char* name;
    std::function<void(Message&)> spoil;
    OpCode answer;
    RejectCause cause;
};

TEST(RoomHandshake, TheServerAnswersWithAnAcceptOrTheCause) {
    const std::vector<AnswerCase> cases = {
        {"good", [](Message&) {}, OpCode::Accept, {}},
        {"other version", [](Message& m) { m.params.Set(param::kProtocolVersion, kRoomsProtocolVersion + 1); }, OpCode::Reject, RejectCause::VersionMismatch},
        {"other version, other shape", [](Message& m) {
             m.params.Set(param::kProtocolVersion, kRoomsProtocolVersion + 1);
             m.params.Set(param::kRegion, "eu");
         }, OpCode::Reject, RejectCause::VersionMismatch},
        {"other app", [](Message& m) { m.params.Set(param::kAppId, "other"); }, OpCode::Reject, RejectCause::UnknownApp},
        {"bad nickname", [](Message& m) { m.params.Set(param::kNickname, ""); }, OpCode::Reject, RejectCause::BadHello},
    };
    for (const auto& c : cases) {
        Message hello = GoodHello();
        c.spoil(hello);
        // 3 and 1000 are the session number and server time, which an Accept must carry back
        // unchanged.
        const Message answer = AnswerHello(hello, kApp, 3, 1000);
        // Fatal on a mismatch, because the op code decides which reader fits the answer.
        ASSERT_EQ(answer.opCode, static_cast<std::uint16_t>(c.answer)) << c.name;
        if (c.answer == OpCode::Accept) {
            Accept accept;
            ASSERT_FALSE(ReadAccept(answer, accept)) << c.name;
            EXPECT_EQ(accept.sessionNumber, 3);
            EXPECT_EQ(accept.serverTimeMs, 1000);
        } else {
            Reject reject;
            ASSERT_FALSE(ReadReject(answer, reject)) << c.name;
            EXPECT_EQ(reject.cause, c.cause) << c.name;
            // A refusal carries text besides its cause, for whoever has to explain it.
            EXPECT_FALSE(reject.message.empty()) << c.name;
        }
    }
}

TEST(RoomHandshake, OpCodesHaveNamesAndOnlyRequestsAreClientOperations) {
    EXPECT_STREQ(OpCodeName(static_cast<std::uint16_t>(OpCode::JoinRandom)), "JoinRandom");
    // A code outside the enum still gives a printable name, so it can be logged without a check
    // beforehand.
    EXPECT_STREQ(OpCodeName(9999), "Unknown");
    // Splits codes by direction: what a client may ask for, from the opening hello to chat,
    // against the answers and notices that the server sends.
    EXPECT_TRUE(IsClientOperation(static_cast<std::uint16_t>(OpCode::Hello)));
    EXPECT_TRUE(IsClientOperation(static_cast<std::uint16_t>(OpCode::ChatPublish)));
    EXPECT_FALSE(IsClientOperation(static_cast<std::uint16_t>(OpCode::Accept)));
    EXPECT_FALSE(IsClientOperation(static_cast<std::uint16_t>(OpCode::PropertiesChanged)));
}

}  // namespace
}  // namespace kestrel::rooms
