/*
 * Checks an operation's parameters one field at a time against type and bounds. The field readers
 * fetch their value through Get, which gives null once a fault is held, so after the first fault
 * they return zero, false or an empty string without looking further. Such a fallback can pass for
 * real data, so the caller must consult Error() before using what it read. OnlyKeys walks the
 * table itself to find keys the caller did not list.
 */
#include "rooms/ops/ParamReader.h"

#include <algorithm>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {
namespace {

// Code points of valid UTF-8 without C0/DEL controls, or none.
std::optional<std::size_t> CountChars(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (lead < 0x80) {
            length = 1;
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused before the loop below would read
        // past it.
        if (i + length > text.size()) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 gives 0xE9,
        // one character from two bytes.
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: the smallest code point that needs that many bytes, so
        // overlong forms fail. C0 80 decodes to 0 with length 2, and 0 is below 0x80.
        const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        if (point < 0x20 || point == 0x7F) return std::nullopt;
        i += length;
        ++count;
    }
    return count;
}

}  // namespace

const Value* ParamReader::Get(std::uint8_t key) {
    if (error) return nullptr;
    const Value* value = params.Find(TableKey(int{key}));
    if (!value) Fail(ParamErrorCode::Missing, key);
    return value;
}

// OnlyKeys does not go through Get, so this test is what keeps a stray key from replacing an
// earlier fault.
void ParamReader::Fail(ParamErrorCode code, std::uint8_t key) {
    if (!error) error = ParamError{code, key};
}

std::int32_t ParamReader::Int32(std::uint8_t key, std::int32_t min, std::int32_t max) {
    const Value* value = Get(key);
    if (!value) return 0;
    const auto* number = value->As<std::int32_t>();
    // The comma expression records the fault and yields the fallback value in one return.
    if (!number) return Fail(ParamErrorCode::WrongType, key), 0;
    if (*number < min || *number > max) return Fail(ParamErrorCode::OutOfRange, key), 0;
    return *number;
}

std::int64_t ParamReader::Int64(std::uint8_t key, std::int64_t min, std::int64_t max) {
    const Value* value = Get(key);
    if (!value) return 0;
    const auto* number = value->As<std::int64_t>();
    if (!number) return Fail(ParamErrorCode::WrongType, key), 0;
    if (*number < min || *number > max) return Fail(ParamErrorCode::OutOfRange, key), 0;
    return *number;
}

bool ParamReader::Bool(std::uint8_t key) {
    const Value* value = Get(key);
    if (!value) return false;
    const auto* flag = value->As<bool>();
    if (!flag) return Fail(ParamErrorCode::WrongType, key), false;
    return *flag;
}

std::string ParamReader::Text(std::uint8_t key, std::size_t minChars, std::size_t maxChars) {
    const Value* value = Get(key);
    if (!value) return {};
    const auto* text = value->As<std::string>();
    if (!text) return Fail(ParamErrorCode::WrongType, key), std::string();
    // Four bytes a code point at most: a longer string cannot pass, so skip the scan.
    if (text->size() > maxChars * 4) return Fail(ParamErrorCode::TooLong, key), std::string();
    const auto chars = CountChars(*text);
    if (!chars) return Fail(ParamErrorCode::BadText, key), std::string();
    if (*chars < minChars) return Fail(ParamErrorCode::TooShort, key), std::string();
    if (*chars > maxChars) return Fail(ParamErrorCode::TooLong, key), std::string();
    return *text;
}

// Bytes and characters are the same count here, as the allowed set is ASCII. A byte of a
// multi-byte character fails every range, and an empty text passes if minBytes is 0.
std::string ParamReader::Name(std::uint8_t key, std::size_t minBytes, std::size_t maxBytes) {
    const Value* value = Get(key);
    if (!value) return {};
    const auto* text = value->As<std::string>();
    if (!text) return Fail(ParamErrorCode::WrongType, key), std::string();
    if (text->size() < minBytes) return Fail(ParamErrorCode::TooShort, key), std::string();
    if (text->size() > maxBytes) return Fail(ParamErrorCode::TooLong, key), std::string();
    const bool plain = std::all_of(text->begin(), text->end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
    if (!plain) return Fail(ParamErrorCode::BadText, key), std::string();
    return *text;
}

// Called last, it reports a stray key only if every field passed; called first, the stray key is
// the fault that is kept.
void ParamReader::OnlyKeys(std::initializer_list<std::uint8_t> keys) {
    for (const TableEntry& entry : params) {
        if (!entry.key.IsNumber()) return Fail(ParamErrorCode::Unknown, 0);
        if (std::find(keys.begin(), keys.end(), entry.key.Number()) == keys.end())
            return Fail(ParamErrorCode::Unknown, entry.key.Number());
    }
}

}  // namespace kestrel::rooms
