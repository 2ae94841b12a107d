#pragma once

#include <optional>
#include <string_view>

namespace kestrel {

enum class Rarity : int { Common = 0, Rare = 1, Epic = 2 };

// The member's name ("Common"); stored in keys and sent to analytics by name.
std::string_view ToString(Rarity rarity);
std::optional<Rarity> RarityFromString(std::string_view name);

}  // namespace kestrel
