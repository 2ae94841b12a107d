#pragma once

#include <cstdint>

namespace kestrel::rooms {

// Why an operation was refused; travels as OpFailed's code, so both ends read the same numbers.
// Never renumber, only append.
enum class RoomRefusal : std::uint8_t {
    None = 0,
    Full = 1,
    Closed = 2,
    NotMember = 3,
    UnknownActor = 4,
    NotMaster = 5,
    TooManyKeys = 6,
    NotFound = 7,
    NotAllowedInState = 8,
    NoMatchFound = 9,
    ServerFull = 10,
    RateLimited = 11,
    InvalidOptions = 12,
    PolicyRejected = 13,
};

const char* RoomRefusalName(RoomRefusal refusal);
// A code from the other side; unknown codes read as None.
RoomRefusal RoomRefusalFromWire(std::int32_t code);

}  // namespace kestrel::rooms
