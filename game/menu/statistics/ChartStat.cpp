/*
 * Passes a statistic's two series and its text to the chart and label; the positive minimum scale
 * keeps the chart from dividing by zero.
 */
#include "game/menu/statistics/ChartStat.h"

namespace kestrel {

int ChartStat::MinimumScale(StatEnum stat) {
    if (stat == StatEnum::KD_Chart) return 60;
    if (stat == StatEnum::GamesFinished) return 10;
    return 20;
}

void ChartStat::FillData(const StatValue& value) {
    if (chart) chart->DrawChart(value.mainValues, value.backValues, MinimumScale(stat));
    if (valueText) valueText->SetText(value.valueStr);
}

}  // namespace kestrel
