/*
 * Builds keys as either a number or a name, fixed by the constructor used.
 */
#include "rooms/protocol/TableKey.h"

#include <stdexcept>

namespace kestrel::rooms {

TableKey::TableKey(int number) : isNumber(true) {
    // Tested before narrowing, which would turn 256 into 0.
    if (number < 0 || number > 255) throw std::invalid_argument("table key number outside 0..255");
    this->number = static_cast<std::uint8_t>(number);
}

TableKey::TableKey(std::string_view name) : isNumber(false), name(name) {}

TableKey::TableKey(std::string name) : isNumber(false), name(std::move(name)) {}

}  // namespace kestrel::rooms
