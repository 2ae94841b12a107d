#pragma once

#include <cstdint>

namespace kestrel::rooms::wire {

// A message: version, flags, op code (varint), request id (varint), [sender (zigzag varint)],
// then the parameters as a table body (count, then key and value per entry).
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::uint8_t kFlagSender = 0x01;
inline constexpr std::uint8_t kKnownFlags = kFlagSender;

// A value is one tag byte, then its data. Integers are zigzag varints so small ones of either
// sign take one byte; floats are little-endian IEEE 754.
enum Tag : std::uint8_t {
    kNull = 0,
    kFalse = 1,
    kTrue = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat = 5,
    kString = 6,  // varint length, bytes
    kVec3 = 7,    // 3 floats
    kQuat = 8,    // 4 floats
    kArray = 9,   // varint count, values
    kTable = 10,  // varint count, entries
    // serial (varint, 16 bits), time (varint of the int32's bits), x y z (zigzag varints within
    // +-kMaxPoseUnits), rotation (4 bytes little-endian, IsPackedRotationValid): PackedPose.h
    kPose = 11,
};

// A table key: kind byte, then one byte (number) or a length byte and the bytes (name).
enum KeyKind : std::uint8_t { kKeyNumber = 0, kKeyName = 1 };

}  // namespace kestrel::rooms::wire
