#pragma once

#include <string>

#include "engine/time/WallClock.h"

namespace kestrel {

// The text that names one local calendar day in the store's daily keys: the device's short date,
// the same form for writing and reading.
struct DayKey {
    static std::string Of(const engine::DateTime& localDate);
    static std::string Today();
};

}  // namespace kestrel
