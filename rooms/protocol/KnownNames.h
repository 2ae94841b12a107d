#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrel::rooms {

// Names the game's messages carry all the time (its call methods, property keys and object
// template), written as one number instead of their letters. The numbers travel: never reorder,
// only append (and bump the wire version).
std::optional<std::uint32_t> KnownNameIndex(std::string_view name);
// Empty for an index past the list.
std::string_view KnownName(std::uint32_t index);
std::size_t KnownNameCount();

}  // namespace kestrel::rooms
