#pragma once

#include <string>
#include <vector>

namespace kestrel {

// One statistic as the screen shows it.
struct StatValue {
    int value = 0;
    std::string valueStr;
    float progress = 0.f;            // a fill from 0 to 1
    std::vector<int> mainValues;     // chart series, oldest first
    std::vector<int> backValues;
};

}  // namespace kestrel
