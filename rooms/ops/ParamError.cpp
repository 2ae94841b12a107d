/*
 * Puts a refused parameter into words, joining its numeric key with the name of the broken rule.
 */
#include "rooms/ops/ParamError.h"

namespace kestrel::rooms {

const char* ParamErrorName(ParamErrorCode code) {
    switch (code) {
        case ParamErrorCode::Missing: return "missing";
        case ParamErrorCode::WrongType: return "wrong type";
        case ParamErrorCode::OutOfRange: return "out of range";
        case ParamErrorCode::TooShort: return "too short";
        case ParamErrorCode::TooLong: return "too long";
        case ParamErrorCode::BadText: return "bad text";
        case ParamErrorCode::Unknown: return "unknown";
    }
    return "?";
}

// The 8-bit key promotes to int in to_string, so it prints as digits and not as a character.
std::string ParamError::Text() const {
    return "parameter " + std::to_string(key) + ": " + ParamErrorName(code);
}

}  // namespace kestrel::rooms
