/*
 * Feeds hand-built byte strings to the decoder and checks the error code and the exact offset it
 * reports, then cuts encoded samples short to check the same from the other side. Header, OneParam
 * and Nested put fixed prefixes before a payload, so the offset in a row can be counted by hand:
 * op code at 1, parameter count at 2, first key at 3, its value's tag at 4. Each decode uses a new
 * decoder, so no test depends on another. The last test formats errors directly, without decoding.
 */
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

// Version 2 without flags (no request id, no sender), op code 0, then what follows.
Bytes Header(Bytes rest) {
    // The high half of the first byte is the version and the low half the flags: 0x30 is refused
    // as a version, 0x28 as a flag. What is passed in starts at offset 2.
    Bytes bytes = {0x20, 0};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// Parameters holding one entry under number key 0, then the value's bytes (from offset 4).
Bytes OneParam(Bytes value) {
    // The entry count lands at offset 2 and the key at 3. In OneParam({3, 0x80, ...}) the tag 3 is
    // therefore at 4 and its varint at 5, the offset that row expects.
    Bytes rest = {1, 0};
    rest.insert(rest.end(), value.begin(), value.end());
    return Header(rest);
}

// Each {9, 1} is an array tag with a count of one, so every array holds the next, and the closing
// 0 is a one-byte value for the innermost. The tags fall at offsets 4, 6, 8 and so on: the eighth
// array of Nested(8) starts at 4 + 2 * 7 = 18, where the decoder must stop.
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
    // Counted from the first byte of the whole message, not from the start of the value.
    std::size_t offset;
    // The row for sender zero overrides this: a sender flag from a client is refused at offset 0,
    // before the sender number at offset 2 is looked at.
    MessageSource source = MessageSource::Client;
};

TEST(MessageDecoderRejects, MalformedInputWithItsReasonAndOffset) {
    // Varints carry seven bits a byte, lowest first: 0x80 0x80 0x04 is 4 << 14 = 65536, one past
    // 16 bits, which is OutOfRange for an op code but BadVarint for a pose serial. An array count
    // of 0xE8 0x07 is 1000; it is refused at the count itself, not where the bytes run out. The
    // all-zero oversized row would fail the version check too, so its code shows that size is
    // tested first.
    const std::vector<RejectCase> cases = {
        {"empty", {}, ProtocolErrorCode::Truncated, 0},
        {"wrong version", {0x30, 0, 0}, ProtocolErrorCode::WrongVersion, 0},
        {"a version 1 message", {1, 0, 0, 0, 0}, ProtocolErrorCode::WrongVersion, 0},
        {"unknown flag", {0x28, 0, 0}, ProtocolErrorCode::UnknownFlags, 0},
        {"a short form with a request id", {0x26, 1, 0}, ProtocolErrorCode::UnknownFlags, 0},
        {"sender from a client", {0x21, 0, 2, 0}, ProtocolErrorCode::UnexpectedSender, 0},
        {"sender zero", {0x21, 0, 0, 0}, ProtocolErrorCode::OutOfRange, 2, MessageSource::Server},
        {"request id zero", {0x22, 0, 0, 0}, ProtocolErrorCode::OutOfRange, 2},
        {"op code past 16 bits", {0x20, 0x80, 0x80, 0x04, 0}, ProtocolErrorCode::OutOfRange, 1},
        {"overlong varint", {0x20, 0x81, 0x00, 0}, ProtocolErrorCode::BadVarint, 1},
        {"varint past 32 bits", {0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 0}, ProtocolErrorCode::BadVarint, 1},
        {"endless varint", {0x22, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ProtocolErrorCode::BadVarint, 2},
        {"int32 past 32 bits", OneParam({3, 0x80, 0x80, 0x80, 0x80, 0x10}), ProtocolErrorCode::BadVarint, 5},
        {"int64 past 64 bits", OneParam({4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}), ProtocolErrorCode::BadVarint, 5},
        {"unknown tag", OneParam({0x7F}), ProtocolErrorCode::UnknownTag, 4},
        {"known name past the list", Header({1, 0xBF, 0}), ProtocolErrorCode::UnknownKeyKind, 3},
        {"key too long", Header({1, 0xC0 + 33, 0}), ProtocolErrorCode::KeyTooLong, 3},
        {"key shorter than said", Header({1, 0xC0 + 5, 'a', 'b'}), ProtocolErrorCode::Truncated, 4},
        {"wide key of a small number", Header({1, 0xFF, 5, 0}), ProtocolErrorCode::NotShortest, 4},
        {"known key spelt out", Header({1, 0xC0 + 3, 'm', 'a', 'p', 0}), ProtocolErrorCode::NotShortest, 3},
        {"known string spelt out", OneParam({6, 3, 'm', 'a', 'p'}), ProtocolErrorCode::NotShortest, 4},
        {"known string past the list", OneParam({12, 0x7F}), ProtocolErrorCode::OutOfRange, 5},
        {"string length huge", OneParam({6, 0x80, 0x84, 0x3D}), ProtocolErrorCode::StringTooLong, 5},
        {"string shorter than said", OneParam({6, 100, 'a', 'b', 'c'}), ProtocolErrorCode::Truncated, 6},
        {"array count huge", OneParam({9, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), ProtocolErrorCode::TooManyElements, 5},
        {"array count past the bytes", OneParam({9, 0xE8, 0x07, 0}), ProtocolErrorCode::Truncated, 5},
        {"table count past the limit", Header({65}), ProtocolErrorCode::TooManyElements, 2},
        {"table count past the bytes", Header({20, 0, 0, 0}), ProtocolErrorCode::Truncated, 2},
        {"float cut short", OneParam({5, 0, 0}), ProtocolErrorCode::Truncated, 5},
        {"pose serial past 16 bits", OneParam({11, 0x80, 0x80, 0x04, 0, 0, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::BadVarint, 5},
        {"pose time past 32 bits", OneParam({11, 1, 0x80, 0x80, 0x80, 0x80, 0x10, 0, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::BadVarint, 6},
        {"pose position past its range", OneParam({11, 1, 0, 0x80, 0x80, 0x80, 0x08, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::OutOfRange, 7},
        {"pose position past its range below", OneParam({11, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0, 0}), ProtocolErrorCode::OutOfRange, 9},
        {"pose rotation past a full turn", OneParam({11, 1, 0, 0, 0, 0, 0xFE, 0xFB, 0xEF, 0x3F}), ProtocolErrorCode::OutOfRange, 10},
        {"pose rotation field past its end", OneParam({11, 1, 0, 0, 0, 0, 0xFF, 0xFD, 0xF7, 0xFF}), ProtocolErrorCode::OutOfRange, 10},
        {"pose cut short", OneParam({11, 1, 0, 0, 0, 0, 0, 0}), ProtocolErrorCode::Truncated, 10},
        {"short-form pose past its range", {0x24, 1, 0, 0x80, 0x80, 0x80, 0x08, 0, 0, 0, 0, 0, 0}, ProtocolErrorCode::OutOfRange, 3},
        {"nested too deep", Nested(8), ProtocolErrorCode::TooDeep, 18},
        {"duplicate key", Header({2, 0, 0, 0, 0}), ProtocolErrorCode::DuplicateKey, 5},
        {"duplicate name", Header({2, 0xC1, 'a', 0, 0xC1, 'a', 0}), ProtocolErrorCode::DuplicateKey, 6},
        {"trailing bytes", Header({0, 0xAA}), ProtocolErrorCode::TrailingBytes, 3},
        {"too large", Bytes(Limits{}.maxMessageBytes + 1, 0), ProtocolErrorCode::MessageTooLarge, 0},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        Message out;
        auto error = MessageDecoder().Decode(c.bytes, c.source, out);
        // Fatal, because the lines below dereference the error.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code) << error->Text();
        EXPECT_EQ(error->offset, c.offset) << error->Text();
        EXPECT_NE(error->Text().find("at offset " + std::to_string(c.offset)), std::string::npos);
    }
    Message out;
    // With the row for Nested(8) this pins the limit from both sides: seven arrays decode, an
    // eighth does not.
    EXPECT_FALSE(MessageDecoder().Decode(Nested(7), MessageSource::Client, out)) << "the deepest allowed nesting";
}

// Cuts each encoded sample at every length from 0 to one byte short. No prefix may pass as a
// message of its own, and the cut must be reported as Truncated, not as some other error that the
// missing bytes happen to cause.
TEST(MessageDecoderRejects, EveryTruncationOfEverySample) {
    for (const Message& sample : SampleMessages::All()) {
        Bytes whole;
        ASSERT_FALSE(MessageEncoder().Encode(sample, whole));
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            Message out;
            // Decoded as from the server, because a sample may carry a sender and a client's
            // message with one is refused for that reason first.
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
    // The keys are at offsets 3, 5, 7 and 9 and their values at 4, 6, 8 and 10, so the value that
    // breaks the limit of three is the one at offset 10.
    const Bytes fourValues = Header({4, 0, 0, 1, 0, 2, 0, 3, 0});
    Message out;
    auto error = MessageDecoder(limits).Decode(fourValues, MessageSource::Client, out);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ProtocolErrorCode::TooManyValues);
    EXPECT_EQ(error->offset, 10u);
    EXPECT_EQ(error->Text(), "too many values at offset 10 (4, limit 3)");
}

TEST(MessageDecoderRejects, ATransformHasOnlyItsShortForm) {
    Message transform = SampleMessages::Transform();
    transform.sender = 0;  // as a client sends it
    Bytes shortForm;
    ASSERT_FALSE(MessageEncoder().Encode(transform, shortForm));
    // 0x20 for the version plus 0x04 for the short form; neither the sender flag 0x01 nor the
    // request id flag 0x02 is set.
    ASSERT_EQ(shortForm[0], 0x24);
    // The same transform as an op code and a table of one entry under kPose: {1, 59, tag 11, pose}.
    Bytes longForm = {0x20, 23, 1, 59, 11};
    // Skips the short form's header byte. What follows it is the bare pose, the same bytes that
    // the long form has after its tag.
    longForm.insert(longForm.end(), shortForm.begin() + 1, shortForm.end());
    Message out;
    auto error = MessageDecoder().Decode(longForm, MessageSource::Client, out);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ProtocolErrorCode::NotShortest);
    // With a request id, or beside another parameter, it is an ordinary message.
    transform.requestId = 5;
    Bytes withRequest;
    ASSERT_FALSE(MessageEncoder().Encode(transform, withRequest));
    // Version 2 with the request id flag 0x02. The short-form flag has to be absent, since the two
    // together (0x26) are refused as unknown flags.
    EXPECT_EQ(withRequest[0], 0x22);
    EXPECT_FALSE(MessageDecoder().Decode(withRequest, MessageSource::Client, out));
}

// The fields are code, offset, number and limit. A zero number or limit is left out of the text:
// 300 and 256 give "(300, limit 256)", 127 and 0 give "(127)", and two zeros give nothing after
// the offset.
TEST(MessageDecoderRejects, ErrorTextsNameTheRuleAndTheNumbers) {
    EXPECT_EQ((ProtocolError{ProtocolErrorCode::StringTooLong, 9, 300, 256}.Text()), "string too long at offset 9 (300, limit 256)");
    EXPECT_EQ((ProtocolError{ProtocolErrorCode::Truncated, 12, 0, 0}.Text()), "truncated at offset 12");
    EXPECT_EQ((ProtocolError{ProtocolErrorCode::UnknownTag, 7, 127, 0}.Text()), "unknown value tag at offset 7 (127)");
}

}  // namespace
}  // namespace kestrel::rooms
