#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrel::rooms {

enum class ProtocolErrorCode : std::uint8_t {
    Truncated,
    MessageTooLarge,
    WrongVersion,
    UnknownFlags,
    UnexpectedSender,
    BadVarint,
    OutOfRange,
    UnknownTag,
    UnknownKeyKind,
    StringTooLong,
    KeyTooLong,
    TooManyElements,
    TooManyValues,
    TooDeep,
    DuplicateKey,
    TrailingBytes,
    NotShortest,  // a longer form than the one the encoder writes
};

const char* ProtocolErrorName(ProtocolErrorCode code);

// Why a message was refused: the rule broken, the byte offset of the field that broke it, and
// the offending number with its limit where there is one.
struct ProtocolError {
    ProtocolErrorCode code = ProtocolErrorCode::Truncated;
    std::size_t offset = 0;
    std::uint64_t value = 0;
    std::uint64_t limit = 0;

    // "string too long at offset 9 (300, limit 256)"
    std::string Text() const;
};

}  // namespace kestrel::rooms
