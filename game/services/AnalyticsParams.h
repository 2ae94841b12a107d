#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/catalogue/GameMode.h"
#include "game/catalogue/Map.h"
#include "game/catalogue/Team.h"

namespace kestrel {

// One parameter value of an event; enums go to the backend as themselves, it chooses the form.
using AnalyticsValue = std::variant<bool, int32_t, double, std::string, GameMode, Map, Team>;

// Parameters in the order they were added, which is the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace kestrel
