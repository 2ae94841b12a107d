#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel::rooms {

// A table is keyed by a small number (compact, for the protocol's own fields) or a short name
// (the game's property keys such as "plrkls").
class TableKey {
public:
    TableKey(int number);  // 0..255; anything else is a programming error and throws
    TableKey(std::string_view name);
    TableKey(const char* name) : TableKey(std::string_view(name)) {}
    TableKey(std::string name);

    bool IsNumber() const { return isNumber; }
    std::uint8_t Number() const { return number; }
    const std::string& Name() const { return name; }

    bool operator==(const TableKey& other) const {
        return isNumber == other.isNumber && (isNumber ? number == other.number : name == other.name);
    }

private:
    bool isNumber = true;
    std::uint8_t number = 0;
    std::string name;
};

}  // namespace kestrel::rooms
