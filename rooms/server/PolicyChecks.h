#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "rooms/protocol/Value.h"
#include "rooms/server/WritePolicy.h"

namespace kestrel::rooms {

class Room;
struct Pose;

// One key of a property write after the policy: the value to apply (the kill count's server
// value + 1 may differ from the one written) or why not.
struct KeyVerdict {
    bool accepted = true;
    Value applied;
    std::string reason;
};

// The rule of a key of the room (or of a player), null when the table has none.
const KeyRule* FindKeyRule(const WritePolicy& policy, bool roomKey, const TableKey& key);

// At least the bytes the value takes on the wire.
std::size_t WireBytesBound(const Value& value);
std::size_t WireBytesBound(const Table& table);

// The limits every property meets, whoever writes it: key length, plain values, string length.
std::optional<std::string> CheckPropertySize(const WritePolicy& policy, const TableEntry& entry);
// target 0 is the room. The room is read as it stands before the write.
KeyVerdict CheckPropertyWrite(const WritePolicy& policy, const Room& room, std::int32_t sender, std::int32_t target,
                              const TableEntry& entry);
// None when the call may go out.
std::optional<std::string> CheckCall(const WritePolicy& policy, const Room& room, std::int32_t sender, const std::string& method,
                                     std::int32_t netId, const Array& args);
// Finite, within the coordinate bound, a rotation of about unit length.
std::optional<std::string> CheckPose(const WritePolicy& policy, const Pose& pose);

}  // namespace kestrel::rooms
