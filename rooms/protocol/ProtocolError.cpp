/*
 * Turns a refusal into one readable line: the rule's fixed name, the offset, then the numbers that
 * mean something for that rule. The code alone decides whether the value and limit are both shown,
 * only the value, or neither.
 */
#include "rooms/protocol/ProtocolError.h"

namespace kestrel::rooms {

// Returns string literals, so the pointer stays valid and needs no freeing. With no default case,
// a compiler can warn about an unhandled code; a number outside the enum reaches the last return.
const char* ProtocolErrorName(ProtocolErrorCode code) {
    switch (code) {
        case ProtocolErrorCode::Truncated: return "truncated";
        case ProtocolErrorCode::MessageTooLarge: return "message too large";
        case ProtocolErrorCode::WrongVersion: return "wrong protocol version";
        case ProtocolErrorCode::UnknownFlags: return "unknown flags";
        case ProtocolErrorCode::UnexpectedSender: return "sender set by a client";
        case ProtocolErrorCode::BadVarint: return "malformed varint";
        case ProtocolErrorCode::OutOfRange: return "number out of range";
        case ProtocolErrorCode::UnknownTag: return "unknown value tag";
        case ProtocolErrorCode::UnknownKeyKind: return "unknown key kind";
        case ProtocolErrorCode::StringTooLong: return "string too long";
        case ProtocolErrorCode::KeyTooLong: return "key too long";
        case ProtocolErrorCode::TooManyElements: return "too many elements";
        case ProtocolErrorCode::TooManyValues: return "too many values";
        case ProtocolErrorCode::TooDeep: return "nested too deep";
        case ProtocolErrorCode::DuplicateKey: return "duplicate key";
        case ProtocolErrorCode::TrailingBytes: return "trailing bytes";
        case ProtocolErrorCode::NotShortest: return "not in its shortest form";
    }
    return "unknown error";
}

// TooDeep at offset 12 with value 5 and limit 4 gives "nested too deep at offset 12 (5, limit 4)".
std::string ProtocolError::Text() const {
    std::string text = ProtocolErrorName(code);
    text += " at offset " + std::to_string(offset);
    switch (code) {
        case ProtocolErrorCode::MessageTooLarge:
        case ProtocolErrorCode::WrongVersion:
        case ProtocolErrorCode::OutOfRange:
        case ProtocolErrorCode::StringTooLong:
        case ProtocolErrorCode::KeyTooLong:
        case ProtocolErrorCode::TooManyElements:
        case ProtocolErrorCode::TooManyValues:
        case ProtocolErrorCode::TooDeep:
            // Both numbers print as unsigned, so a negative coordinate refused by the encoder
            // shows as a large positive one.
            text += " (" + std::to_string(value) + ", limit " + std::to_string(limit) + ")";
            break;
        // For these codes the limit field is ignored, whatever it holds.
        case ProtocolErrorCode::UnknownFlags:
        case ProtocolErrorCode::UnknownTag:
        case ProtocolErrorCode::UnknownKeyKind:
        case ProtocolErrorCode::TrailingBytes:
        case ProtocolErrorCode::NotShortest:
            text += " (" + std::to_string(value) + ")";
            break;
        // The remaining codes drop both numbers. A new code also lands here until it is added to a
        // group above.
        default:
            break;
    }
    return text;
}

}  // namespace kestrel::rooms
