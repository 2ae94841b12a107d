#pragma once

#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"
#include "game/menu/statistics/AbstractStatUi.h"
#include "game/menu/statistics/LineChart.h"

namespace kestrel {

// Eight days of a statistic as a line chart, with its text.
class ChartStat : public AbstractStatUi {
public:
    void FillData(const StatValue& value) override;
    // The chart's smallest top: 60 kills, 10 games, 20 otherwise.
    static int MinimumScale(StatEnum stat);

    engine::Ref<engine::Text> valueText;
    engine::Ref<LineChart> chart;
};

}  // namespace kestrel
