/*
 * Encodes messages, decodes the bytes, and compares both the fields and a second encoding with the
 * first, so a value has to survive and to have one byte form. Encode and WithParam build the input
 * for the single-value cases, while the samples cover whole messages. Further tests fix how values
 * and tables compare, since the field comparisons rest on that equality, and who may name a
 * sender. The limit cases go the other way and check that the encoder refuses messages the decoder
 * would not take.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/protocol/Value.h"
#include "rooms/samples/SampleMessages.h"

namespace kestrel::rooms {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the bytes even when encoding fails, since a fatal ASSERT cannot be used in a function
// that returns a value. The failure is still recorded, and the caller goes on with whatever was
// written.
Bytes Encode(const Message& message, const Limits& limits = {}) {
    Bytes bytes;
    auto error = MessageEncoder(limits).Encode(message, bytes);
    EXPECT_FALSE(error) << error->Text();
    return bytes;
}

// The request id of 300 does not fit in the seven bits of one varint byte, so every case also
// carries a two-byte field ahead of its parameters.
Message WithParam(Value value) {
    Message m;
    m.opCode = 7;
    m.requestId = 300;
    m.params.Set(0, std::move(value));
    return m;
}

struct ValueCase {
    const char* name;
    Value value;
};

TEST(MessageRoundTrip, EveryValueDecodesToItselfAndEncodesToTheSameBytes) {
    const std::vector<ValueCase> cases = {
        {"null", Value()},
        {"true", true},
        {"false", false},
        {"int32 zero", std::int32_t{0}},
        {"int32 -1", std::int32_t{-1}},
        {"int32 min", std::numeric_limits<std::int32_t>::min()},
        {"int32 max", std::numeric_limits<std::int32_t>::max()},
        {"int64 min", std::numeric_limits<std::int64_t>::min()},
        {"int64 max", std::numeric_limits<std::int64_t>::max()},
        {"int64 dateBinary", std::int64_t{0x48DC2B2B5F0A1C00}},
        {"float", 0.1f},
        {"float -0", -0.0f},
        {"float infinity", std::numeric_limits<float>::infinity()},
        {"float smallest", std::numeric_limits<float>::denorm_min()},
        {"empty string", ""},
        {"utf-8", "Привет, 世界"},
        {"a known name", "RPC_MakeSound"},
        {"a known name with one letter more", "RPC_MakeSounds"},
        {"bytes with nul", std::string("a\0b\xff", 4)},
        {"string at the limit", std::string(Limits{}.maxStringBytes, 'x')},
        {"vec3", Vec3{1.5f, -2.25f, 1e30f}},
        {"quat", Quat{0.5f, -0.5f, 0.5f, 0.5f}},
        {"empty array", Array{}},
        {"mixed array", Array{Value(std::int32_t{1}), Value("two"), Value(3.0f), Value(), Value(Array{Value(true)})}},
        {"array at the limit", Array(Limits{}.maxElements, Value(std::int32_t{5}))},
        {"empty table", Table{}},
        {"table of every key form", [] {
             // Number keys at both ends of the range and on both sides of 127, then text keys from
             // the empty one to 32 bytes, the longest allowed; 33 is refused in the limit test
             // below. "plrkls" and "plrkls2" differ in one trailing character and must stay two
             // keys.
             Table t;
             t.Set(0, true);
             t.Set(127, true);
             t.Set(128, true);
             t.Set(255, true);
             t.Set("", true);
             t.Set("plrkls", true);
             t.Set("plrkls2", true);
             t.Set(std::string(32, 'k'), true);
             return Value(std::move(t));
         }()},
        {"pose at zero", PackedPose{}},
        {"pose at the extremes", PackedPose{0xFFFF, std::numeric_limits<std::int32_t>::min(), -kMaxPoseUnits, kMaxPoseUnits, 0, 0xFFE7FC00u}},
        {"pose with a negative time", PackedPose{7, -1, 1, -1, 300, 0x7FC7FDFFu}},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Message sent = WithParam(c.value);
        const Bytes bytes = Encode(sent);
        Message got;
        auto error = MessageDecoder().Decode(bytes, MessageSource::Client, got);
        ASSERT_FALSE(error) << error->Text();
        EXPECT_EQ(got.opCode, sent.opCode);
        EXPECT_EQ(got.requestId, sent.requestId);
        // WithParam leaves the sender unset, and an absent sender must read back as 0.
        EXPECT_EQ(got.sender, 0);
        EXPECT_EQ(got.params, sent.params);
        // The byte comparison catches what equality of values can hide: -0.0f == 0.0f holds in
        // C++, but their encodings differ in the sign bit.
        EXPECT_EQ(Encode(got), bytes);
    }
}

TEST(MessageRoundTrip, SampleMessagesKeepEveryField) {
    for (const Message& sent : SampleMessages::All()) {
        SCOPED_TRACE(sent.opCode);
        const Bytes bytes = Encode(sent);
        Message got;
        // The samples include a message stamped with a sender, which decodes only as coming from
        // the server.
        auto error = MessageDecoder().Decode(bytes, MessageSource::Server, got);
        ASSERT_FALSE(error) << error->Text();
        EXPECT_EQ(got.opCode, sent.opCode);
        EXPECT_EQ(got.requestId, sent.requestId);
        EXPECT_EQ(got.sender, sent.sender);
        EXPECT_EQ(got.params, sent.params);
        EXPECT_EQ(Encode(got), bytes);
    }
}

TEST(MessageRoundTrip, NanKeepsItsBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Negating a NaN flips its sign bit, so the two components have different bits although both
    // are NaN.
    const Bytes bytes = Encode(WithParam(Vec3{nan, 0.0f, -nan}));
    Message got;
    ASSERT_FALSE(MessageDecoder().Decode(bytes, MessageSource::Client, got));
    const Vec3* v = got.params.Find(0)->As<Vec3>();
    ASSERT_NE(v, nullptr);
    // NaN is unequal to itself, so the fields can only be tested with isnan. That the exact bits
    // came through is shown by the byte comparison below.
    EXPECT_TRUE(std::isnan(v->x));
    EXPECT_TRUE(std::isnan(v->z));
    EXPECT_EQ(Encode(got), bytes);
}

TEST(MessageRoundTrip, ValuesCompareByType) {
    // The type is part of the value: equal numbers of different width differ, as do zero and
    // false, and an empty string is not the null value.
    EXPECT_NE(Value(std::int32_t{1}), Value(std::int64_t{1}));
    EXPECT_NE(Value(std::int32_t{0}), Value(false));
    EXPECT_NE(Value(""), Value());
    Table a;
    a.Set("map", std::int32_t{3});
    a.Set(1, "x");
    // Filled in the reverse order of a, with the same entries.
    Table b;
    b.Set(1, "x");
    b.Set("map", std::int32_t{3});
    EXPECT_EQ(a, b) << "tables compare as maps";
    b.Set("map", std::int64_t{3});
    EXPECT_NE(a, b);
}

TEST(MessageRoundTrip, OnlyTheServerNamesTheSender) {
    Message stamped = SampleMessages::Transform();
    ASSERT_NE(stamped.sender, 0);
    const Bytes bytes = Encode(stamped);
    Message got;
    auto error = MessageDecoder().Decode(bytes, MessageSource::Client, got);
    ASSERT_TRUE(error);
    // The same bytes that are valid from the server are refused from a client because of the
    // sender alone; clearing it below is enough to make the message pass.
    EXPECT_EQ(error->code, ProtocolErrorCode::UnexpectedSender);

    stamped.sender = 0;  // as a client sends it
    EXPECT_FALSE(MessageDecoder().Decode(Encode(stamped), MessageSource::Client, got));
    EXPECT_EQ(got.sender, 0);
}

struct EncodeLimitCase {
    const char* name;
    Message message;
    ProtocolErrorCode code;
};

TEST(MessageEncoderLimits, RefusesWhatTheDecoderWouldRefuse) {
    Table tooManyKeys;
    // The loop includes its upper bound, so keys 0 to maxTableEntries make one entry more than the
    // limit.
    for (int i = 0; i <= static_cast<int>(Limits{}.maxTableEntries); ++i) tooManyKeys.Set(i, true);
    Message manyKeys;
    manyKeys.params = tooManyKeys;
    Value tooDeep = Value(Array{});
    // Eight wraps around an empty array give nine arrays, where the decoder's tests allow seven.
    for (int i = 0; i < 8; ++i) tooDeep = Array{tooDeep};
    Message large;
    // Each string is exactly at its own limit, so no string can be blamed: it is their sum that
    // exceeds the size of a message.
    for (int i = 0; i < 5; ++i) large.params.Set(i, std::string(Limits{}.maxStringBytes, 'a'));
    const std::vector<EncodeLimitCase> cases = {
        {"long string", WithParam(std::string(Limits{}.maxStringBytes + 1, 'a')), ProtocolErrorCode::StringTooLong},
        {"long key", WithParam(Table{}), ProtocolErrorCode::KeyTooLong},
        {"long array", WithParam(Array(Limits{}.maxElements + 1)), ProtocolErrorCode::TooManyElements},
        {"many keys", manyKeys, ProtocolErrorCode::TooManyElements},
        {"deep", WithParam(tooDeep), ProtocolErrorCode::TooDeep},
        {"large", large, ProtocolErrorCode::MessageTooLarge},
    };
    // Copied, not referenced, because the row for the long key is completed inside the loop.
    for (EncodeLimitCase c : cases) {
        SCOPED_TRACE(c.name);
        // This row starts out valid. The 33-byte key, one over the limit, is added to the
        // top-level parameters here.
        if (c.code == ProtocolErrorCode::KeyTooLong) c.message.params.Set(std::string(33, 'k'), true);
        Bytes bytes;
        auto error = MessageEncoder().Encode(c.message, bytes);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code, c.code) << error->Text();
    }
}

}  // namespace
}  // namespace kestrel::rooms
