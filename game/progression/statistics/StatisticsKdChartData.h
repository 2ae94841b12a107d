#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The chart's x labels: the short weekday names from a week ago on.
struct StatisticsKdChartData {
    static std::vector<std::string> GetLastXDays(int daysCount);
};

}  // namespace kestrel
