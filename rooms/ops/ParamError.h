#pragma once

#include <cstdint>
#include <string>

namespace kestrel::rooms {

enum class ParamErrorCode : std::uint8_t { Missing, WrongType, OutOfRange, TooShort, TooLong, BadText, Unknown };

const char* ParamErrorName(ParamErrorCode code);

// Why an operation's parameters were refused: the first key at fault and the rule it broke.
struct ParamError {
    ParamErrorCode code = ParamErrorCode::Missing;
    std::uint8_t key = 0;  // 0 for a key that is not a protocol number

    bool operator==(const ParamError&) const = default;
    // "parameter 5: too long"
    std::string Text() const;
};

}  // namespace kestrel::rooms
