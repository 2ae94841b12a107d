#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/store/Json.h"

namespace kestrel {

// One named curve of the XP table. The game reads only GraphName and XPValueList; the other
// fields are authoring data kept with the table.
struct XPGroup {
    std::string GraphName;
    // Entry i is the cumulative rank score that closes level i + 1.
    std::vector<float> XPValueList;
    int levelMax = 0;
    float xpMin = 0;
    float xpMax = 0;
    bool ShowValues = false;
    bool UseCurve = false;
    std::array<float, 4> BoxColor{1, 1, 1, 1};
    std::vector<float> CurveValue;
};
KESTREL_JSON_RECORD(XPGroup, GraphName, XPValueList, levelMax, xpMin, xpMax, ShowValues, UseCurve, BoxColor,
                    CurveValue)

}  // namespace kestrel
