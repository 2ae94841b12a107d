/*
 * Writes a message as wire bytes in a single walk, straight into the caller's vector. Encode picks
 * the short or the full form, writes the header fields, then hands the body to an EncodePass,
 * which recurses through nested tables and arrays. Both append to the same vector, so the header
 * must be complete before the body starts. Limits are tested on the way, and the first error is
 * returned up through every level, leaving the bytes written so far in the vector.
 */
#include "rooms/protocol/MessageEncoder.h"

#include <algorithm>

#include "rooms/protocol/KnownNames.h"
#include "rooms/protocol/Value.h"
#include "rooms/protocol/WireFormat.h"
#include "rooms/protocol/WireWriter.h"

namespace kestrel::rooms {
namespace {

// The state of one message's body. The value count runs on across all nesting and is never reset,
// so each message needs its own pass. It keeps references to the limits and the output, which must
// outlive it.
class EncodePass {
public:
    EncodePass(const Limits& limits, std::vector<std::uint8_t>& out) : limits(limits), writer(out) {}

    // Depth is this table's own level: the parameters are 1, a table inside them 2. With maxDepth
    // 2, a table one level further down is refused even when empty. Entries are written in the
    // table's own order.
    std::optional<ProtocolError> TableBody(const Table& table, std::size_t depth) {
        if (depth > limits.maxDepth) return Error(ProtocolErrorCode::TooDeep, depth, limits.maxDepth);
        if (table.Size() > limits.maxTableEntries) return Error(ProtocolErrorCode::TooManyElements, table.Size(), limits.maxTableEntries);
        writer.Varint(table.Size());
        for (const TableEntry& entry : table) {
            if (auto error = Key(entry.key)) return error;
            if (auto error = Item(entry.value, depth)) return error;
        }
        return std::nullopt;
    }

    // The short form's body: one pose and nothing around it.
    std::optional<ProtocolError> ShortForm(const PackedPose& pose) {
        // Counts as one value, just as the pose would inside a table, so the limit means the same
        // in both forms.
        if (++values > limits.maxValues) return Error(ProtocolErrorCode::TooManyValues, values, limits.maxValues);
        return PoseData(pose);
    }

private:
    // All checks come before the first write, so a refused pose adds none of its data to the
    // output.
    std::optional<ProtocolError> PoseData(const PackedPose& pose) {
        for (std::int32_t c : {pose.x, pose.y, pose.z})
            if (c < -kMaxPoseUnits || c > kMaxPoseUnits) return Error(ProtocolErrorCode::OutOfRange, static_cast<std::uint32_t>(c), kMaxPoseUnits);
        // No single number bounds a packed rotation, so the limit is given as 0.
        if (!IsPackedRotationValid(pose.rotation)) return Error(ProtocolErrorCode::OutOfRange, pose.rotation, 0);
        writer.Varint(pose.serial);
        // The time's bits go out unsigned, not zigzag: -1 becomes 4294967295, five varint bytes.
        writer.Varint(static_cast<std::uint32_t>(pose.timeMs));
        writer.SignedVarint(pose.x);
        writer.SignedVarint(pose.y);
        writer.SignedVarint(pose.z);
        writer.Fixed32(pose.rotation);
        return std::nullopt;
    }

    // The first byte alone tells the reader which kind of key follows, so the ranges must not
    // overlap.
    std::optional<ProtocolError> Key(const TableKey& key) {
        if (key.IsNumber()) {
            // From 128 up a bare number would read as another kind: 200 is 0xC8, a name of 8
            // bytes, so it goes out as 0xFF 0xC8.
            if (key.Number() >= wire::kKeyKnown) writer.Byte(wire::kKeyWideNumber);
            writer.Byte(key.Number());
            return std::nullopt;
        }
        const std::string& name = key.Name();
        // A name of 63 bytes would give 0xC0 + 63 = 0xFF, the wide number mark, so 62 is the
        // ceiling whatever the limits allow. Known names are held to it too, though they take one
        // byte.
        const std::size_t maxBytes = std::min<std::size_t>(limits.maxKeyBytes, wire::kMaxNameKeyBytes);
        if (name.size() > maxBytes) return Error(ProtocolErrorCode::KeyTooLong, name.size(), maxBytes);
        // Only indexes 0 to 63 fit below kKeyName; index 64 would give 0xC0, an empty name. A
        // known name past that is spelled out.
        if (const auto known = KnownNameIndex(name); known && *known < wire::kMaxKnownKeys) {
            writer.Byte(static_cast<std::uint8_t>(wire::kKeyKnown + *known));
            return std::nullopt;
        }
        writer.Byte(static_cast<std::uint8_t>(wire::kKeyName + name.size()));
        writer.Bytes(name);
        return std::nullopt;
    }

    // A value inside a container at the given depth.
    std::optional<ProtocolError> Item(const Value& value, std::size_t depth) {
        // Containers count as well as their contents: an array of three numbers uses four values.
        if (++values > limits.maxValues) return Error(ProtocolErrorCode::TooManyValues, values, limits.maxValues);
        switch (value.Type()) {
            case ValueType::Null: writer.Byte(wire::kNull); break;
            case ValueType::Bool: writer.Byte(*value.As<bool>() ? wire::kTrue : wire::kFalse); break;
            case ValueType::Int32:
                writer.Byte(wire::kInt32);
                writer.SignedVarint(*value.As<std::int32_t>());
                break;
            // The tag follows the held type, not the size of the number, so an int64 1 does not
            // come back as an int32.
            case ValueType::Int64:
                writer.Byte(wire::kInt64);
                writer.SignedVarint(*value.As<std::int64_t>());
                break;
            case ValueType::Float:
                writer.Byte(wire::kFloat);
                writer.Float(*value.As<float>());
                break;
            case ValueType::String: {
                const std::string& text = *value.As<std::string>();
                if (text.size() > limits.maxStringBytes) return Error(ProtocolErrorCode::StringTooLong, text.size(), limits.maxStringBytes);
                // The index is a varint here, so unlike in a key there is no cap of 64.
                if (const auto known = KnownNameIndex(text)) {
                    writer.Byte(wire::kKnownString);
                    writer.Varint(*known);
                    break;
                }
                writer.Byte(wire::kString);
                writer.Varint(text.size());
                writer.Bytes(text);
                break;
            }
            case ValueType::Vec3: {
                const Vec3& v = *value.As<Vec3>();
                writer.Byte(wire::kVec3);
                writer.Float(v.x);
                writer.Float(v.y);
                writer.Float(v.z);
                break;
            }
            case ValueType::Quat: {
                const Quat& q = *value.As<Quat>();
                writer.Byte(wire::kQuat);
                writer.Float(q.x);
                writer.Float(q.y);
                writer.Float(q.z);
                writer.Float(q.w);
                break;
            }
            case ValueType::Array: {
                const Array& items = *value.As<Array>();
                // An array takes up a level as a table does, even when empty. It is tested before
                // the tag is written, whereas a nested table's tag is already out when TableBody
                // refuses it.
                if (depth + 1 > limits.maxDepth) return Error(ProtocolErrorCode::TooDeep, depth + 1, limits.maxDepth);
                if (items.size() > limits.maxElements) return Error(ProtocolErrorCode::TooManyElements, items.size(), limits.maxElements);
                writer.Byte(wire::kArray);
                writer.Varint(items.size());
                for (const Value& item : items) {
                    if (auto error = Item(item, depth + 1)) return error;
                }
                break;
            }
            case ValueType::Pose:
                writer.Byte(wire::kPose);
                return PoseData(*value.As<PackedPose>());
            case ValueType::Table:
                writer.Byte(wire::kTable);
                return TableBody(*value.As<Table>(), depth + 1);
        }
        return std::nullopt;
    }

    // The offset is the writer's position when the rule failed, so it points into the output.
    ProtocolError Error(ProtocolErrorCode code, std::uint64_t value, std::uint64_t limit) const {
        return ProtocolError{code, writer.Offset(), value, limit};
    }

    const Limits& limits;
    WireWriter writer;
    std::size_t values = 0;
};

}  // namespace

// The sender is not tested, because the short form can carry one. Another value type under the
// pose key gives null from As, and the message takes the full form. The pointer leads into the
// message and lasts only as long as that entry.
const PackedPose* ShortFormPose(const Message& message) {
    if (message.opCode != wire::kPoseOpCode || message.requestId != 0 || message.params.Size() != 1) return nullptr;
    // Reading the first entry relies on the size test above.
    const TableEntry& only = *message.params.begin();
    return only.key.IsNumber() && only.key.Number() == wire::kPoseKey ? only.value.As<PackedPose>() : nullptr;
}

std::optional<ProtocolError> MessageEncoder::Encode(const Message& message, std::vector<std::uint8_t>& out) const {
    out.clear();
    WireWriter writer(out);
    const PackedPose* pose = ShortFormPose(message);
    std::uint8_t flags = 0;
    if (message.sender != 0) flags |= wire::kFlagSender;
    if (message.requestId != 0) flags |= wire::kFlagRequest;
    if (pose) flags |= wire::kFlagPose;
    // A short form with a sender gives 0x20 | 0x01 | 0x04 = 0x25. The request and pose flags never
    // meet, since ShortFormPose requires a request id of 0.
    writer.Byte(static_cast<std::uint8_t>(wire::kVersion << 4 | flags));
    // The pose flag already implies the op code.
    if (!pose) writer.Varint(message.opCode);
    if (message.requestId != 0) writer.Varint(message.requestId);
    if (message.sender != 0) writer.SignedVarint(message.sender);
    EncodePass pass(limits, out);
    if (auto error = pose ? pass.ShortForm(*pose) : pass.TableBody(message.params, 1)) return error;
    // The total is known only once the body is written, so the vector may grow past the limit
    // before the message is refused.
    if (out.size() > limits.maxMessageBytes) {
        return ProtocolError{ProtocolErrorCode::MessageTooLarge, 0, out.size(), limits.maxMessageBytes};
    }
    return std::nullopt;
}

}  // namespace kestrel::rooms
