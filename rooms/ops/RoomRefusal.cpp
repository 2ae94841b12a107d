/*
 * Converts refusal codes to names, and numbers from the wire back to refusals.
 */
#include "rooms/ops/RoomRefusal.h"

namespace kestrel::rooms {

const char* RoomRefusalName(RoomRefusal refusal) {
    switch (refusal) {
        case RoomRefusal::None: return "None";
        case RoomRefusal::Full: return "Full";
        case RoomRefusal::Closed: return "Closed";
        case RoomRefusal::NotMember: return "NotMember";
        case RoomRefusal::UnknownActor: return "UnknownActor";
        case RoomRefusal::NotMaster: return "NotMaster";
        case RoomRefusal::TooManyKeys: return "TooManyKeys";
        case RoomRefusal::NotFound: return "NotFound";
        case RoomRefusal::NotAllowedInState: return "NotAllowedInState";
        case RoomRefusal::NoMatchFound: return "NoMatchFound";
        case RoomRefusal::ServerFull: return "ServerFull";
        case RoomRefusal::RateLimited: return "RateLimited";
        case RoomRefusal::InvalidOptions: return "InvalidOptions";
        case RoomRefusal::PolicyRejected: return "PolicyRejected";
    }
    return "Unknown";
}

RoomRefusal RoomRefusalFromWire(std::int32_t code) {
    // The bound works because the codes run from 0 without gaps and PolicyRejected is the last; a
    // code appended after it reads as None until the bound moves. The test comes before the cast
    // because the enum is 8 bits wide: 257 would otherwise wrap to 1 and read as Full.
    if (code < 0 || code > static_cast<std::int32_t>(RoomRefusal::PolicyRejected)) return RoomRefusal::None;
    return static_cast<RoomRefusal>(code);
}

}  // namespace kestrel::rooms
