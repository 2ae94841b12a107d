#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/samples/SampleMessages.h"

namespace kestrel::rooms {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Version 1, no flags, op code 0, request id 0, then what follows.
Bytes Header(Bytes rest) {
    Bytes bytes = {1, 0, 0, 0};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// Parameters holding one entry under number key 0, then the value's bytes.
Bytes OneParam(Bytes value) {
    Bytes rest = {1, 0, 0};
    rest.insert(rest.end(), value.begin(), value.end());
    return Header(rest);
}

Bytes Nested(int arrays) {
    Bytes value;
    for (int i = 0; i < arrays; ++i) value.insert(value.end(), {9, 1});
    value.push_back(0);
    return OneParam(value);
}

struct RejectCase {
    const char* name;
    Bytes bytes;
    ProtocolErrorCode code;
    std::size_t offset;
    MessageSource source = MessageSource::Client;
};

TEST(MessageDecoderRejects, MalformedInputWithItsReasonAndOffset) {
    const std::vector<RejectCase> cases = {
        {"empty", {}, ProtocolErrorCode::Truncated, 0},
        {"wrong version", {2, 0, 0, 0, 0}, ProtocolErrorCode::WrongVersion, 0},
        {"version zero", {0, 0, 0, 0, 0}, ProtocolErrorCode::WrongVersion, 0},
        {"unknown flag", {1, 0x04, 0, 0, 0}, ProtocolErrorCode::UnknownFlags, 1},
        {"sender from a client", {1, 1, 0, 0, 2, 0}, ProtocolErrorCode::UnexpectedSender, 1},
        {"sender zero", {1, 1, 0, 0, 0, 0}, ProtocolErrorCode::OutOfRange, 4, MessageSource::Server},
        {"op code past 16 bits", {1, 0, 0x80, 0x80, 0x04, 0, 0}, ProtocolErrorCode::OutOfRange, 2},
        {"overlong varint", {1, 0, 0x81, 0x00, 0, 0}, ProtocolErrorCode::BadVarint, 2},
        {"varint past 32 bits", {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0, 0}, ProtocolErrorCode::BadVarint, 2},
        {"endless varint", {1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ProtocolErrorCode::BadVarint, 3},
        {"int32 past 32 bits", OneParam({3, 0x80, 0x80, 0x80, 0x80, 0x10}), ProtocolErrorCode::BadVarint, 8},
        {"int64 past 64 bits", OneParam({4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}), ProtocolErrorCode::BadVarint, 8},
        {"unknown tag", OneParam({0x7F}), ProtocolErrorCode::UnknownTag, 7},
        {"unknown key kind", Header({1, 9, 0, 0}), ProtocolErrorCode::UnknownKeyKind, 5},
        {"key too long", Header({1, 1, 33, 0}), ProtocolErrorCode::KeyTooLong, 6},
        {"key shorter than said", Header({1, 1, 5, 'a', 'b'}), ProtocolErrorCode::Truncated, 7},
        {"string length huge", OneParam({6, 0x80, 0x84, 0x3D}), ProtocolErrorCode::StringTooLong, 8},
        {"string shorter than said", OneParam({6, 100, 'a', 'b', 'c'}), ProtocolErrorCode::Truncated, 9},
        {"array count huge", OneParam({9, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), ProtocolErrorCode::TooManyElements, 8},
        {"array count past the bytes", OneParam({9, 0xE8, 0x07, 0}), ProtocolErrorCode::Truncated, 8},
        {"table count past the limit", Header({65}), ProtocolErrorCode::TooManyElements, 4},
        {"table count past the bytes", Header({20, 0, 0, 0}), ProtocolErrorCode::Truncated, 4},
        {"float cut short", OneParam({5, 0, 0}), ProtocolErrorCode::Truncated, 8},
        {"pose serial past 16 bits", OneParam({11, 0x80, 0x80, 0x04, 0, 0, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::BadVarint, 8},
        {"pose time past 32 bits", OneParam({11, 1, 0x80, 0x80, 0x80, 0x80, 0x10, 0, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::BadVarint, 9},
        {"pose position past its range", OneParam({11, 1, 0, 0x80, 0x80, 0x80, 0x08, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::OutOfRange, 10},
        {"pose position past its range below", OneParam({11, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0, 0}), ProtocolErrorCode::OutOfRange, 12},
        {"pose rotation past a full turn", OneParam({11, 1, 0, 0, 0, 0, 0xFE, 0xFB, 0xEF, 0x3F}), ProtocolErrorCode::OutOfRange, 13},
        {"pose rotation field past its end", OneParam({11, 1, 0, 0, 0, 0, 0xFF, 0xFD, 0xF7, 0xFF}), ProtocolErrorCode::OutOfRange, 13},
        {"pose cut short", OneParam({11, 1, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::Truncated, 13},
        {"nested too deep", Nested(8), ProtocolErrorCode::TooDeep, 21},
        {"duplicate key", Header({2, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::DuplicateKey, 8},
        {"duplicate name", Header({2, 1, 1, 'a', 0, 1, 1, 'a', 0}), ProtocolErrorCode::DuplicateKey, 9},
        {"trailing bytes", Header({0, 0xAA}), ProtocolErrorCode::TrailingBytes, 5},
        {"too large", Bytes(Limits{}.maxMessageBytes + 1, 0), ProtocolErrorCode::MessageTooLarge, 0},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Message out;
        auto error = MessageDecoder().Decode(c.bytes, c.source, out);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code) << error->Text();
        EXPECT_EQ(error->offset, c.offset) << error->Text();
        EXPECT_NE(error->Text().find("at offset " + std::to_string(c.offset)), std::string::npos);
    }
    Message out;
    EXPECT_FALSE(MessageDecoder().Decode(Nested(7), MessageSource::Client, out)) << "the deepest allowed nesting";
}

TEST(MessageDecoderRejects, EveryTruncationOfEverySample) {
    for (const Message& sample : SampleMessages::All()) {
        Bytes whole;
        ASSERT_FALSE(MessageEncoder().Encode(sample, whole));
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            Message out;
            auto error = MessageDecoder().Decode(prefix, MessageSource::Server, out);
            ASSERT_TRUE(error) << "op " << sample.opCode << " cut at " << length;
            EXPECT_EQ(error->code, ProtocolErrorCode::Truncated) << error->Text();
            EXPECT_LE(error->offset, length);
        }
    }
}

TEST(MessageDecoderRejects, CountsValuesOverTheWholeMessage) {
    Limits limits;
    limits.maxValues = 3;
    const Bytes fourValues = Header({4, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0});
    Message out;
    auto error = MessageDecoder(limits).Decode(fourValues, MessageSource::Client, out);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ProtocolErrorCode::TooManyValues);
    EXPECT_EQ(error->offset, 16u);
    EXPECT_EQ(error->Text(), "too many values at offset 16 (4, limit 3)");
}

TEST(MessageDecoderRejects, ErrorTextsNameTheRuleAndTheNumbers) {
    EXPECT_EQ((ProtocolError{ProtocolErrorCode::StringTooLong, 9, 300, 256}.Text()), "string too long at offset 9 (300, limit 256)");
    EXPECT_EQ((ProtocolError{ProtocolErrorCode::Truncated, 12, 0, 0}.Text()), "truncated at offset 12");
    EXPECT_EQ((ProtocolError{ProtocolErrorCode::UnknownTag, 7, 127, 0}.Text()), "unknown value tag at offset 7 (127)");
}

}  // namespace
}  // namespace kestrel::rooms
