#pragma once

#include <cstdint>

#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/Message.h"
#include "rooms/protocol/Value.h"

namespace kestrel::rooms::test {

inline std::uint16_t Op(OpCode code) {
    return static_cast<std::uint16_t>(code);
}

// A parameter of a message, null when absent.
inline const Value& Param(const Message& message, std::uint8_t key) {
    static const Value kNull;
    const Value* value = message.params.Find(TableKey(int{key}));
    return value ? *value : kNull;
}

// The room sequence number of an event, -1 when it carries none.
inline std::int64_t SeqOf(const Message& message) {
    const auto* seq = Param(message, param::kRoomSeq).As<std::int64_t>();
    return seq ? *seq : -1;
}

// An actor's own object: the owner in the high bits.
constexpr std::int32_t NetId(std::int32_t actor, std::int32_t serial) {
    return actor << 16 | serial;
}

// A transform's compact pose; the values given must be packable.
inline PackedPose PoseOf(std::uint16_t serial, std::int32_t timeMs, Vec3 position, Quat rotation = {}) {
    return *PackPose(serial, timeMs, position, rotation);
}

}  // namespace kestrel::rooms::test
