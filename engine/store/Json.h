#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Plain records to and from JSON, keys in declaration order:
//
//   struct SprayApplied {
//       std::int32_t sprayId = 0;
//       std::array<float, 3> sprayPosition{};
//       float spraySize = 1.f;
//   };
//   KESTREL_JSON_RECORD(SprayApplied, sprayId, sprayPosition, spraySize)
//
//   ToJson(SprayApplied{7, {1, 2, 3}, 0.5f})  ->  {"sprayId":7,"sprayPosition":[1.0,2.0,3.0],"spraySize":0.5}
//
// Put the macro at namespace scope in the record's own namespace; records must be default-constructible.
// Field types: bool, integers (int64 exact), enums (as their number), float, double, std::string,
// std::optional, std::vector, std::array and other records.
//
// Reading never throws and is strict about types: a field of the wrong JSON type, an integer out of
// its field's range or a fractional number for an integer field fails the whole read. Besides:
// - a field missing from the text keeps the record's default member value; with
//   KESTREL_JSON_STRICT_RECORD it fails the read instead, unless the field is a std::optional;
// - null in an array of records reads as a default record (the game keeps a missing entry as default);
// - keys the record does not list are ignored, so older builds read newer text;
// - a std::array needs exactly its size of elements.
// Floats are printed in the shortest form that reads back as the same float (0.1f -> 0.1). JSON has no
// NaN or infinity: those are written as null and do not read back.
#define KESTREL_JSON_RECORD(Type, ...) KESTREL_JSON_DETAIL_RECORD(Type, false, __VA_ARGS__)
#define KESTREL_JSON_STRICT_RECORD(Type, ...) KESTREL_JSON_DETAIL_RECORD(Type, true, __VA_ARGS__)

#define KESTREL_JSON_DETAIL_RECORD(Type, strict, ...)                                     \
    constexpr bool KestrelJsonStrict(const Type*) {                                       \
        return strict;                                                                    \
    }                                                                                     \
    template <typename KestrelRecord, typename KestrelVisit>                              \
    requires std::is_same_v<std::remove_const_t<KestrelRecord>, Type>                     \
    bool KestrelJsonFields(KestrelRecord& kestrelRecord, KestrelVisit&& kestrelVisit) {   \
        bool kestrelOk = true;                                                            \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTREL_JSON_DETAIL_FIELD, __VA_ARGS__)) \
        return kestrelOk;                                                                 \
    }
#define KESTREL_JSON_DETAIL_FIELD(field) kestrelOk = kestrelOk && kestrelVisit(#field, kestrelRecord.field);

namespace kestrel::engine {

using Json = nlohmann::ordered_json;

namespace json_detail {

// Found through the record's namespace; these only give the unqualified calls below a name to start from.
void KestrelJsonStrict() = delete;
void KestrelJsonFields() = delete;

template <typename T>
concept Record = requires {
    { KestrelJsonStrict(static_cast<const T*>(nullptr)) } -> std::same_as<bool>;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsArray : std::false_type {};
template <typename T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <typename>
inline constexpr bool kUnsupported = false;

// The double nearest the shortest decimal that reads back as this float.
double ShortestFloat(float value);
std::string Dump(const Json& json, bool compact);
std::optional<Json> Parse(std::string_view text);

template <typename T>
void Write(Json& out, const T& value) {
    if constexpr (Record<T>) {
        out = Json::object();
        KestrelJsonFields(value, [&out](const char* name, const auto& field) {
            Write(out[name], field);
            return true;
        });
    } else if constexpr (std::is_same_v<T, float>) {
        out = ShortestFloat(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            Write(out, *value);
        else
            out = nullptr;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        out = Json::array();
        for (const auto& element : value) Write(out.emplace_back(), element);
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this field type");
    }
}

template <typename T>
bool Read(const Json& in, T& out);

template <typename T>
bool ReadElement(const Json& in, T& out) {
    if constexpr (Record<T>) {
        if (in.is_null()) {
            out = T{};
            return true;
        }
    }
    return Read(in, out);
}

template <typename T>
bool Read(const Json& in, T& out) {
    if constexpr (Record<T>) {
        if (!in.is_object()) return false;
        static constexpr bool strict = KestrelJsonStrict(static_cast<const T*>(nullptr));
        return KestrelJsonFields(out, [&in](const char* name, auto& field) {
            const auto it = in.find(name);
            if (it == in.end()) return !strict || IsOptional<std::remove_cvref_t<decltype(field)>>::value;
            return Read(*it, field);
        });
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return false;
        out = in.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        // Kept as int64/uint64 by the parser, never through a double, so every bit survives.
        if (in.is_number_unsigned()) {
            const auto number = in.get<std::uint64_t>();
            if (!std::in_range<T>(number)) return false;
            out = static_cast<T>(number);
            return true;
        }
        if (in.is_number_integer()) {
            const auto number = in.get<std::int64_t>();
            if (!std::in_range<T>(number)) return false;
            out = static_cast<T>(number);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return false;
        const double number = in.get<double>();
        // Past this a float would round to infinity.
        if (std::is_same_v<T, float> && !(number > -0x1.ffffffp127 && number < 0x1.ffffffp127)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return false;
        out = in.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!Read(in, number)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            out.reset();
            return true;
        }
        return Read(in, out.emplace());
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return false;
        out.clear();
        out.reserve(in.size());
        for (const Json& item : in) {
            typename T::value_type element{};
            if (!ReadElement(item, element)) return false;
            out.push_back(std::move(element));
        }
        return true;
    } else if constexpr (IsArray<T>::value) {
        if (!in.is_array() || in.size() != out.size()) return false;
        for (std::size_t i = 0; i < out.size(); ++i)
            if (!ReadElement(in[i], out[i])) return false;
        return true;
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this field type");
    }
}

}  // namespace json_detail

template <typename T>
Json ToJsonValue(const T& value) {
    Json json;
    json_detail::Write(json, value);
    return json;
}

template <typename T>
std::optional<T> FromJsonValue(const Json& json) {
    T value{};
    if (!json_detail::Read(json, value)) return std::nullopt;
    return value;
}

// Compact text has no whitespace at all; otherwise it is indented by two spaces. Never throws: text
// that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
template <typename T>
std::string ToJson(const T& value, bool compact = true) {
    return json_detail::Dump(ToJsonValue(value), compact);
}

// nullopt when the text is not JSON or does not fit T (see the rules at the top). Never throws.
template <typename T>
std::optional<T> FromJson(std::string_view text) {
    try {
        const auto json = json_detail::Parse(text);
        return json ? FromJsonValue<T>(*json) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace kestrel::engine
