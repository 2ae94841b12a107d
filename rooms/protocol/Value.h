#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rooms/protocol/PackedPose.h"
#include "rooms/protocol/Quat.h"
#include "rooms/protocol/Table.h"
#include "rooms/protocol/TableKey.h"
#include "rooms/protocol/Vec3.h"

namespace kestrel::rooms {

class Value;
using Array = std::vector<Value>;

// The order is the variant's: Type() is its index.
enum class ValueType : std::uint8_t { Null, Bool, Int32, Int64, Float, String, Vec3, Quat, Array, Table, Pose };

// One tagged value of a message. Comparison is type-sensitive (int32 1 is not int64 1), as the
// lobby's matching on listed properties requires.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : storage(v) {}
    Value(std::int32_t v) : storage(v) {}
    Value(std::int64_t v) : storage(v) {}
    Value(float v) : storage(v) {}
    Value(std::string v) : storage(std::move(v)) {}
    Value(std::string_view v) : storage(std::string(v)) {}
    Value(const char* v) : storage(std::string(v)) {}
    Value(Vec3 v) : storage(v) {}
    Value(Quat v) : storage(v) {}
    Value(Array v) : storage(std::move(v)) {}
    Value(Table v) : storage(std::move(v)) {}
    Value(PackedPose v) : storage(v) {}
    // Doubles, unsigned and other widths have no wire type: say which one is meant.
    template <class T>
    Value(T) = delete;

    ValueType Type() const { return static_cast<ValueType>(storage.index()); }
    bool IsNull() const { return Type() == ValueType::Null; }

    // The value as T, or none when it holds another type.
    template <class T>
    const T* As() const {
        return std::get_if<T>(&storage);
    }
    template <class T>
    T* As() {
        return std::get_if<T>(&storage);
    }

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, Vec3, Quat, Array, Table, PackedPose> storage;
};

struct TableEntry {
    TableKey key;
    Value value;
};

}  // namespace kestrel::rooms
