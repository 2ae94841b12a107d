/*
 * Table test of the check a chat text must pass before it is passed on: it has to be short enough,
 * compact, valid JSON, and name the publisher's actor exactly once at the top level. Each row
 * gives a text and the one fault expected for it.
 */
#include <gtest/gtest.h>

#include <string>

#include "rooms/chat/ChatText.h"

namespace kestrel::rooms {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    ChatTextFault fault;
};

TEST(ChatText, OnlyJsonNamingThePublishersActorOnceIsAccepted) {
    const TextCase cases[] = {
        {"the game's text", R"({"actorId":3,"message":"gg","dateBinary":5249155200000000000})", ChatTextFault::None},
        {"non-ASCII message", "{\"actorId\":3,\"message\":\"\xC3\xA9t\xC3\xA9\"}", ChatTextFault::None},
        {"nested actorId may repeat", R"({"actorId":3,"x":{"actorId":9,"actorId":1}})", ChatTextFault::None},
        {"another actor", R"({"actorId":4,"message":"hi"})", ChatTextFault::WrongActor},
        {"negative actor", R"({"actorId":-3})", ChatTextFault::WrongActor},
        {"huge actor", R"({"actorId":18446744073709551615})", ChatTextFault::WrongActor},
        {"actorId twice", R"({"actorId":3,"actorId":4})", ChatTextFault::DuplicateActorId},
        {"no actorId", R"({"message":"hi"})", ChatTextFault::NoActorId},
        {"actorId as text", R"({"actorId":"3"})", ChatTextFault::NoActorId},
        {"actorId as float", R"({"actorId":3.0})", ChatTextFault::NoActorId},
        {"an array", R"([{"actorId":3}])", ChatTextFault::NoActorId},
        {"not JSON", "hello", ChatTextFault::NotJson},
        {"cut short", R"({"actorId":3,"message":"h)", ChatTextFault::NotJson},
        {"invalid UTF-8", "{\"actorId\":3,\"message\":\"\xFF\"}", ChatTextFault::NotJson},
        {"empty", "", ChatTextFault::Empty},
        {"not compact", "{\"actorId\":3,\n\"message\":\"hi\"}", ChatTextFault::ControlCharacter},
        {"over 2 KiB", R"({"actorId":3,"message":")" + std::string(2048, 'a') + R"("})", ChatTextFault::TooLong},
    };
    // The limit is 2048 bytes and the publisher is actor 3. A repeated actorId is refused even
    // when the first one is right, since readers could differ on which counts. The huge actor,
    // 2^64 - 1, must not wrap into a valid number, and 3.0 does not count as an integer.
    for (const TextCase& c : cases) EXPECT_EQ(CheckChatText(c.text, 2048, 3), c.fault) << c.name;
}

}  // namespace
}  // namespace kestrel::rooms
