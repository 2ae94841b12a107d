/*
 * Turns received bytes into a Message, or reports the first fault with its code, offset, value and
 * limit. Decode reads the header byte, whose flags decide which of op code, request id and sender
 * follow, then hands the same reader to a DecodePass for the pose short form or the parameter
 * table. TableBody and Item call each other for nested tables, passing the depth down while one
 * value count runs over the whole message. Element counts are checked against the limits and the
 * bytes left before memory is reserved. Known names, small number keys and transforms are refused
 * in a longer form than they need.
 */
#include "rooms/protocol/MessageDecoder.h"

#include <string_view>

#include "rooms/protocol/KnownNames.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/protocol/Value.h"
#include "rooms/protocol/WireFormat.h"
#include "rooms/protocol/WireReader.h"

namespace kestrel::rooms {
namespace {

// The smallest encodings, used to refuse counts the remaining bytes cannot hold before reserving.
constexpr std::size_t kMinValueBytes = 1;
constexpr std::size_t kMinEntryBytes = 2;  // a one-byte key and a one-byte value

// Reads the body of one message. It holds the limits and the reader by reference, so both must
// outlive it, and a second message needs a new object because the value count is not reset.
class DecodePass {
public:
    DecodePass(const Limits& limits, WireReader& reader) : limits(limits), reader(reader) {}

    std::optional<ProtocolError> TableBody(Table& table, std::size_t depth) {
        const std::size_t start = reader.Offset();
        if (depth > limits.maxDepth) return Error(ProtocolErrorCode::TooDeep, start, depth, limits.maxDepth);
        std::uint64_t count = 0;
        if (auto error = reader.Varint(count, 32)) return error;
        if (count > limits.maxTableEntries) return Error(ProtocolErrorCode::TooManyElements, start, count, limits.maxTableEntries);
        // An entry takes two bytes at least, so with 10 bytes left a count of 6 is refused (10 / 2
        // = 5) before anything is reserved for it.
        if (count > reader.Remaining() / kMinEntryBytes) return Error(ProtocolErrorCode::Truncated, start, 0, 0);
        // The table may belong to a Message used before; entries left in it would be reported as
        // duplicates below.
        table.Clear();
        table.Reserve(count);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t keyOffset = reader.Offset();
            std::optional<TableKey> key;
            if (auto error = Key(key)) return error;
            if (table.Contains(*key)) return Error(ProtocolErrorCode::DuplicateKey, keyOffset, 0, 0);
            // Item fills the new entry in place. Nothing else is appended to this table until it
            // returns, since a nested table is built in a local of its own.
            if (auto error = Item(table.Append(std::move(*key)), depth)) return error;
        }
        return std::nullopt;
    }

    // The short form's body: the transform's one parameter.
    std::optional<ProtocolError> ShortForm(Table& table) {
        // The pose counts as one value here just as it does in Item, so both forms meet the same
        // limit.
        if (++values > limits.maxValues) return Error(ProtocolErrorCode::TooManyValues, reader.Offset(), values, limits.maxValues);
        PackedPose pose;
        if (auto error = PoseData(pose)) return error;
        table.Clear();
        table.Append(TableKey(int{wire::kPoseKey})) = pose;
        return std::nullopt;
    }

private:
    // The first byte's range picks the form of the key: the number itself, a mark that the number
    // is in the next byte, an index into the known names, or the length of a name that follows.
    // The wide-number mark must be tested before the ranges after it, one of which would otherwise
    // claim it.
    std::optional<ProtocolError> Key(std::optional<TableKey>& key) {
        const std::size_t start = reader.Offset();
        std::uint8_t b = 0;
        if (auto error = reader.Byte(b)) return error;
        if (b < wire::kKeyKnown) {
            key.emplace(static_cast<int>(b));
            return std::nullopt;
        }
        if (b == wire::kKeyWideNumber) {
            const std::size_t numberOffset = reader.Offset();
            if (auto error = reader.Byte(b)) return error;
            // A number that fits in the first byte must be sent there, so that a key has one
            // spelling.
            if (b < wire::kKeyKnown) return Error(ProtocolErrorCode::NotShortest, numberOffset, b, 0);
            key.emplace(static_cast<int>(b));
            return std::nullopt;
        }
        if (b < wire::kKeyName) {
            // The byte is at least kKeyKnown by now, so the subtraction cannot go below zero, and
            // kKeyKnown itself is index 0.
            const std::string_view name = KnownName(b - wire::kKeyKnown);
            if (name.empty()) return Error(ProtocolErrorCode::UnknownKeyKind, start, b, 0);
            if (name.size() > limits.maxKeyBytes) return Error(ProtocolErrorCode::KeyTooLong, start, name.size(), limits.maxKeyBytes);
            key.emplace(name);
            return std::nullopt;
        }
        const std::size_t length = b - wire::kKeyName;
        if (length > limits.maxKeyBytes) return Error(ProtocolErrorCode::KeyTooLong, start, length, limits.maxKeyBytes);
        std::string_view name;
        if (auto error = reader.Bytes(length, name)) return error;
        // Only a known name with an index below kMaxKnownKeys is refused when spelled out; one
        // further down the list is accepted as letters.
        if (const auto known = KnownNameIndex(name); known && *known < wire::kMaxKnownKeys)
            return Error(ProtocolErrorCode::NotShortest, start, *known, 0);
        key.emplace(name);
        return std::nullopt;
    }

    // Serves both the short form and the tagged pose value, so the same bounds hold whichever way
    // a pose arrives.
    std::optional<ProtocolError> PoseData(PackedPose& pose) {
        std::uint64_t serial = 0, time = 0;
        if (auto error = reader.Varint(serial, 16)) return error;
        if (auto error = reader.Varint(time, 32)) return error;
        pose.serial = static_cast<std::uint16_t>(serial);
        // The time travels as its unsigned bit pattern: -1 arrives as 4294967295 and the two casts
        // bring it back.
        pose.timeMs = static_cast<std::int32_t>(static_cast<std::uint32_t>(time));
        for (std::int32_t* c : {&pose.x, &pose.y, &pose.z}) {
            const std::size_t at = reader.Offset();
            std::int64_t units = 0;
            if (auto error = reader.SignedVarint(units, 32)) return error;
            // The report carries the magnitude, because the error's value field is unsigned.
            if (units < -kMaxPoseUnits || units > kMaxPoseUnits)
                return Error(ProtocolErrorCode::OutOfRange, at, static_cast<std::uint64_t>(units < 0 ? -units : units), kMaxPoseUnits);
            *c = static_cast<std::int32_t>(units);
        }
        const std::size_t rotationAt = reader.Offset();
        if (auto error = reader.Fixed32(pose.rotation)) return error;
        if (!IsPackedRotationValid(pose.rotation)) return Error(ProtocolErrorCode::OutOfRange, rotationAt, pose.rotation, 0);
        return std::nullopt;
    }

    std::optional<ProtocolError> Item(Value& value, std::size_t depth) {
        const std::size_t start = reader.Offset();
        // Counted before the tag is read, so a container counts as well as its contents: an array
        // of three numbers costs four values.
        if (++values > limits.maxValues) return Error(ProtocolErrorCode::TooManyValues, start, values, limits.maxValues);
        std::uint8_t tag = 0;
        if (auto error = reader.Byte(tag)) return error;
        switch (tag) {
            case wire::kNull: value = Value(); return std::nullopt;
            case wire::kFalse: value = false; return std::nullopt;
            case wire::kTrue: value = true; return std::nullopt;
            case wire::kInt32: {
                std::int64_t v = 0;
                if (auto error = reader.SignedVarint(v, 32)) return error;
                value = static_cast<std::int32_t>(v);
                return std::nullopt;
            }
            case wire::kInt64: {
                std::int64_t v = 0;
                if (auto error = reader.SignedVarint(v, 64)) return error;
                value = v;
                return std::nullopt;
            }
            case wire::kFloat: {
                float v = 0;
                if (auto error = reader.Float(v)) return error;
                value = v;
                return std::nullopt;
            }
            case wire::kString: {
                const std::size_t lengthOffset = reader.Offset();
                std::uint64_t length = 0;
                if (auto error = reader.Varint(length, 32)) return error;
                if (length > limits.maxStringBytes) return Error(ProtocolErrorCode::StringTooLong, lengthOffset, length, limits.maxStringBytes);
                std::string_view text;
                if (auto error = reader.Bytes(length, text)) return error;
                // The fault points at the tag, since the choice of tag is what was wrong; a length
                // fault points at the length.
                if (const auto known = KnownNameIndex(text)) return Error(ProtocolErrorCode::NotShortest, start, *known, 0);
                value = text;
                return std::nullopt;
            }
            case wire::kKnownString: {
                const std::size_t indexOffset = reader.Offset();
                std::uint64_t index = 0;
                if (auto error = reader.Varint(index, 32)) return error;
                const std::string_view text = KnownName(static_cast<std::uint32_t>(index));
                // No name in the list is empty, so an empty view can only mean an index past the
                // end. The limit reported is the last valid index, 26 for 27 names.
                if (text.empty()) return Error(ProtocolErrorCode::OutOfRange, indexOffset, index, KnownNameCount() - 1);
                if (text.size() > limits.maxStringBytes) return Error(ProtocolErrorCode::StringTooLong, indexOffset, text.size(), limits.maxStringBytes);
                value = text;
                return std::nullopt;
            }
            case wire::kVec3: {
                Vec3 v;
                for (float* f : {&v.x, &v.y, &v.z}) {
                    if (auto error = reader.Float(*f)) return error;
                }
                value = v;
                return std::nullopt;
            }
            case wire::kQuat: {
                Quat q;
                for (float* f : {&q.x, &q.y, &q.z, &q.w}) {
                    if (auto error = reader.Float(*f)) return error;
                }
                value = q;
                return std::nullopt;
            }
            case wire::kArray: {
                // With a limit of 8, an array inside a container at depth 8 would be level 9 and
                // is refused before its count is read.
                if (depth + 1 > limits.maxDepth) return Error(ProtocolErrorCode::TooDeep, start, depth + 1, limits.maxDepth);
                const std::size_t countOffset = reader.Offset();
                std::uint64_t count = 0;
                if (auto error = reader.Varint(count, 32)) return error;
                if (count > limits.maxElements) return Error(ProtocolErrorCode::TooManyElements, countOffset, count, limits.maxElements);
                // Each element has at least its tag byte, so a count of 1000 with 20 bytes left is
                // refused before the reserve.
                if (count > reader.Remaining() / kMinValueBytes) return Error(ProtocolErrorCode::Truncated, countOffset, 0, 0);
                Array items;
                items.reserve(count);
                for (std::uint64_t i = 0; i < count; ++i) {
                    if (auto error = Item(items.emplace_back(), depth + 1)) return error;
                }
                value = std::move(items);
                return std::nullopt;
            }
            case wire::kTable: {
                // TableBody tests the depth too; testing here makes the fault point at the tag and
                // not at the count after it.
                if (depth + 1 > limits.maxDepth) return Error(ProtocolErrorCode::TooDeep, start, depth + 1, limits.maxDepth);
                Table table;
                if (auto error = TableBody(table, depth + 1)) return error;
                value = std::move(table);
                return std::nullopt;
            }
            case wire::kPose: {
                PackedPose pose;
                if (auto error = PoseData(pose)) return error;
                value = pose;
                return std::nullopt;
            }
            default: return Error(ProtocolErrorCode::UnknownTag, start, tag, 0);
        }
    }

    static ProtocolError Error(ProtocolErrorCode code, std::size_t offset, std::uint64_t value, std::uint64_t limit) {
        return ProtocolError{code, offset, value, limit};
    }

    const Limits& limits;
    WireReader& reader;
    // Never reset between containers, so many small arrays add up to the same limit as one large
    // one.
    std::size_t values = 0;
};

}  // namespace

// An empty result means success. The fields are read in wire order: header, op code, request id,
// sender, body.
std::optional<ProtocolError> MessageDecoder::Decode(std::span<const std::uint8_t> bytes, MessageSource source, Message& out) const {
    if (bytes.size() > limits.maxMessageBytes) {
        return ProtocolError{ProtocolErrorCode::MessageTooLarge, 0, bytes.size(), limits.maxMessageBytes};
    }
    WireReader reader(bytes);
    std::uint8_t header = 0;
    if (auto error = reader.Byte(header)) return error;
    // The high four bits are the version and the low four the flags: 0x35 splits into version 3
    // and flags 5.
    const std::uint8_t version = header >> 4;
    const std::uint8_t flags = header & 0x0F;
    if (version != wire::kVersion) return ProtocolError{ProtocolErrorCode::WrongVersion, 0, version, wire::kVersion};
    if ((flags & ~wire::kKnownFlags) != 0) return ProtocolError{ProtocolErrorCode::UnknownFlags, 0, flags, 0};
    const bool shortForm = (flags & wire::kFlagPose) != 0;
    // A short form has no room for a request id, so the two flags exclude each other; a sender may
    // still come with it.
    if (shortForm && (flags & wire::kFlagRequest) != 0) return ProtocolError{ProtocolErrorCode::UnknownFlags, 0, flags, 0};
    // The flag alone is enough to refuse a client's message, whatever number follows it.
    if ((flags & wire::kFlagSender) != 0 && source == MessageSource::Client) {
        return ProtocolError{ProtocolErrorCode::UnexpectedSender, 0, 0, 0};
    }
    // The short form leaves its op code off the wire, so this starting value stands when the read
    // below is skipped.
    std::uint64_t opCode = wire::kPoseOpCode;
    if (!shortForm) {
        const std::size_t opOffset = reader.Offset();
        if (auto error = reader.Varint(opCode, 32)) return error;
        // The read allows 32 bits but the field holds 16: without this test 65550 would be cut to
        // 14 and pass for JoinRoom.
        if (opCode > 0xFFFF) return ProtocolError{ProtocolErrorCode::OutOfRange, opOffset, opCode, 0xFFFF};
    }
    std::uint64_t requestId = 0;
    if ((flags & wire::kFlagRequest) != 0) {
        const std::size_t requestOffset = reader.Offset();
        if (auto error = reader.Varint(requestId, 32)) return error;
        // Zero means "no request" and has exactly one encoding: the flag unset.
        if (requestId == 0) return ProtocolError{ProtocolErrorCode::OutOfRange, requestOffset, 0, 0};
    }
    std::int64_t sender = 0;
    if ((flags & wire::kFlagSender) != 0) {
        const std::size_t senderOffset = reader.Offset();
        if (auto error = reader.SignedVarint(sender, 32)) return error;
        // Zero means "no sender" and has exactly one encoding: the flag unset.
        if (sender == 0) return ProtocolError{ProtocolErrorCode::OutOfRange, senderOffset, 0, 0};
    }
    // The output is untouched until the header fields have passed. The body is then decoded
    // straight into it, so a later fault can leave it partly filled, and the caller must not use
    // it after an error.
    out.opCode = static_cast<std::uint16_t>(opCode);
    out.requestId = static_cast<std::uint32_t>(requestId);
    out.sender = static_cast<std::int32_t>(sender);
    DecodePass pass(limits, reader);
    if (auto error = shortForm ? pass.ShortForm(out.params) : pass.TableBody(out.params, 1)) return error;
    // Leftover bytes are a fault and not ignored, or different byte strings would decode to the
    // same message.
    if (reader.Remaining() != 0) {
        return ProtocolError{ProtocolErrorCode::TrailingBytes, reader.Offset(), reader.Remaining(), 0};
    }
    // A message that qualifies for the short form must use it. The question can be asked only now,
    // because it is put to the fully decoded message.
    if (!shortForm && ShortFormPose(out)) return ProtocolError{ProtocolErrorCode::NotShortest, 0, header, 0};
    return std::nullopt;
}

}  // namespace kestrel::rooms
