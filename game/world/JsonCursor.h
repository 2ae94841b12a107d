#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/store/Json.h"

namespace kestrel::world {

// A value inside a JSON document with its JSON-pointer path ("/spawnPoints/3/team"). Reads
// never throw: a value of the wrong kind adds "<path>: <reason>" to the shared error list.
class JsonCursor {
public:
    using Errors = std::vector<std::string>;

    JsonCursor(const engine::Json& value, std::string path, Errors& errors);

    const std::string& Path() const { return path; }
    void Fail(std::string_view reason) const;

    bool ReadFloat(float& out) const;
    bool ReadInt(int& out) const;
    bool ReadString(std::string& out) const;
    bool ReadVector3(engine::Vector3& out) const;
    // "#rrggbb" or "#rrggbbaa".
    bool ReadColor(engine::Color& out) const;
    template <class E>
    bool ReadEnum(E& out, std::initializer_list<std::pair<const char*, E>> names) const;

    // Object access. Every key read through Field or OptionalField counts as known.
    bool ExpectObject() const;
    // A missing required field is reported at the field's own path.
    std::optional<JsonCursor> Field(std::string_view key);
    std::optional<JsonCursor> OptionalField(std::string_view key);
    void RejectUnknownKeys() const;

    // Array access: `visit` gets each element in order. False (and an error) if not an array.
    bool ForEachElement(const std::function<void(JsonCursor& element)>& visit) const;

private:
    bool ReadEnumByName(int& out, const std::vector<std::pair<const char*, int>>& names) const;

    const engine::Json* value;
    std::string path;
    Errors* errors;
    std::vector<std::string> knownKeys;
};

template <class E>
bool JsonCursor::ReadEnum(E& out, std::initializer_list<std::pair<const char*, E>> names) const {
    std::vector<std::pair<const char*, int>> asInts;
    for (const auto& [name, e] : names) asInts.emplace_back(name, static_cast<int>(e));
    int v = 0;
    if (!ReadEnumByName(v, asInts)) return false;
    out = static_cast<E>(v);
    return true;
}

}  // namespace kestrel::world
