#pragma once

#include <string_view>

namespace kestrel {

// Sent online as the integer. `Null` (no team) stands for the design's NULL, which C++ reserves.
enum class Team : int { CT = 0, T = 1, Null = 2 };

std::string_view ToString(Team team);

}  // namespace kestrel
