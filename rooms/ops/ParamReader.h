#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "rooms/ops/ParamError.h"
#include "rooms/protocol/Table.h"

namespace kestrel::rooms {

// Reads an operation's parameter table field by field against its rules and keeps the first
// fault, so a decoder reads straight through and checks once at the end.
class ParamReader {
public:
    explicit ParamReader(const Table& params) : params(params) {}

    std::int32_t Int32(std::uint8_t key, std::int32_t min, std::int32_t max);
    std::int64_t Int64(std::uint8_t key, std::int64_t min, std::int64_t max);
    bool Bool(std::uint8_t key);
    // Valid UTF-8 without control characters, its length counted in code points.
    std::string Text(std::uint8_t key, std::size_t minChars, std::size_t maxChars);
    // Letters, digits, '.', '_' and '-' only: names that end up in logs and channel names.
    std::string Name(std::uint8_t key, std::size_t minBytes, std::size_t maxBytes);
    // Refuses any key not in the list (a client that sends more is not ours).
    void OnlyKeys(std::initializer_list<std::uint8_t> keys);

    const std::optional<ParamError>& Error() const { return error; }

private:
    const Value* Get(std::uint8_t key);
    void Fail(ParamErrorCode code, std::uint8_t key);

    const Table& params;
    std::optional<ParamError> error;
};

}  // namespace kestrel::rooms
