#pragma once

#include <cstdint>

namespace kestrel::rooms::wire {

// A message: a header byte (the version in the high four bits, flags in the low four), the op
// code (varint), [request id (varint, not 0) with kFlagRequest], [sender (zigzag varint, not 0)
// with kFlagSender], then the parameters as a table body (count, then key and value per entry).
// A transform, op kPoseOpCode whose only parameter is a pose under kPoseKey and no request id,
// has the short form: the header with kFlagPose, [sender], then the pose's data; that is most of
// the traffic, so it is the only form a transform has.
inline constexpr std::uint8_t kVersion = 2;
inline constexpr std::uint8_t kFlagSender = 0x01;
inline constexpr std::uint8_t kFlagRequest = 0x02;
inline constexpr std::uint8_t kFlagPose = 0x04;
inline constexpr std::uint8_t kKnownFlags = kFlagSender | kFlagRequest | kFlagPose;
inline constexpr std::uint16_t kPoseOpCode = 23;  // OpCode::TransformSync
inline constexpr std::uint8_t kPoseKey = 59;      // param::kPose

// A value is one tag byte, then its data. Integers are zigzag varints so small ones of either
// sign take one byte; floats are little-endian IEEE 754.
enum Tag : std::uint8_t {
    kNull = 0,
    kFalse = 1,
    kTrue = 2,
    kInt32 = 3,
    kInt64 = 4,
    kFloat = 5,
    kString = 6,  // varint length, bytes (never a known name: that is kKnownString)
    kVec3 = 7,    // 3 floats
    kQuat = 8,    // 4 floats
    kArray = 9,   // varint count, values
    kTable = 10,  // varint count, entries
    // serial (varint, 16 bits), time (varint of the int32's bits), x y z (zigzag varints within
    // +-kMaxPoseUnits), rotation (4 bytes little-endian, IsPackedRotationValid): PackedPose.h
    kPose = 11,
    kKnownString = 12,  // varint index into KnownNames.h
};

// A table key is one byte: below kKeyKnown a number key itself; from kKeyKnown a known name's
// index; from kKeyName a name of (byte - kKeyName) bytes that follow (never a known name);
// kKeyWideNumber then a byte for number keys from 128.
inline constexpr std::uint8_t kKeyKnown = 0x80;
inline constexpr std::uint8_t kKeyName = 0xC0;
inline constexpr std::uint8_t kKeyWideNumber = 0xFF;
inline constexpr std::uint8_t kMaxNameKeyBytes = kKeyWideNumber - kKeyName - 1;  // 62
inline constexpr std::uint8_t kMaxKnownKeys = kKeyName - kKeyKnown;               // 64

}  // namespace kestrel::rooms::wire
