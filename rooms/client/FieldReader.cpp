/*
 * Looks up numbered parameters in a borrowed table and hands each back as the type the caller
 * asked for. The typed readers go through Get, which turns one shared ok flag false on a fault and
 * never back, so a handler can read several fields in a row and test Ok once at the end.
 */
#include "rooms/client/FieldReader.h"

namespace kestrel::rooms {
namespace {

// Static storage, because String, TableAt and ArrayAt return references that must outlive the
// call.
const std::string kEmptyString;
const Table kEmptyTable;
const Array kEmptyArray;

}  // namespace

template <class T>
const T* FieldReader::Get(std::uint8_t key, bool required) {
    // Keeping value apart from typed lets the test below tell an absent key from a present one of
    // another type.
    const Value* value = params.Find(TableKey(int{key}));
    const T* typed = value ? value->As<T>() : nullptr;
    // A field present with the wrong type is always a fault; an absent one only when required.
    if (!typed && (required || value)) ok = false;
    return typed;
}

std::int32_t FieldReader::Int32(std::uint8_t key) {
    const auto* v = Get<std::int32_t>(key, true);
    return v ? *v : 0;
}

// A mistyped field also returns fallback, so only Ok tells it from an absent one.
std::int32_t FieldReader::Int32Or(std::uint8_t key, std::int32_t fallback) {
    const auto* v = Get<std::int32_t>(key, false);
    return v ? *v : fallback;
}

std::int64_t FieldReader::Int64(std::uint8_t key) {
    const auto* v = Get<std::int64_t>(key, true);
    return v ? *v : 0;
}

bool FieldReader::BoolOr(std::uint8_t key, bool fallback) {
    const auto* v = Get<bool>(key, false);
    return v ? *v : fallback;
}

const std::string& FieldReader::String(std::uint8_t key) {
    const auto* v = Get<std::string>(key, true);
    return v ? *v : kEmptyString;
}

std::string FieldReader::StringOr(std::uint8_t key, std::string fallback) {
    const auto* v = Get<std::string>(key, false);
    return v ? *v : fallback;
}

const Table& FieldReader::TableAt(std::uint8_t key) {
    const auto* v = Get<Table>(key, true);
    return v ? *v : kEmptyTable;
}

const Array& FieldReader::ArrayAt(std::uint8_t key) {
    const auto* v = Get<Array>(key, true);
    return v ? *v : kEmptyArray;
}

Vec3 FieldReader::Vec3At(std::uint8_t key) {
    const auto* v = Get<Vec3>(key, true);
    return v ? *v : Vec3{};
}

Quat FieldReader::QuatAt(std::uint8_t key) {
    const auto* v = Get<Quat>(key, true);
    return v ? *v : Quat{};
}

}  // namespace kestrel::rooms
