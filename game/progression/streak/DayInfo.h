#pragma once

#include <string>

#include "engine/time/WallClock.h"
#include "game/progression/streak/DayStatus.h"

namespace kestrel {

// One day of the streak's bar.
struct DayInfo {
    std::string dayName;  // English weekday name, "Monday"
    DayStatus status = DayStatus::Unknown;
    engine::DateTime dateTime;
};

}  // namespace kestrel
