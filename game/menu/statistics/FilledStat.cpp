/*
 * Copies a statistic's name, text and progress into whichever widgets the card has set.
 */
#include "game/menu/statistics/FilledStat.h"

namespace kestrel {

void FilledStat::FillData(const StatValue& value) {
    if (nameText) nameText->SetText(statName);
    if (valueText) valueText->SetText(value.valueStr);
    if (fillImage) fillImage->SetFillAmount(value.progress);
}

}  // namespace kestrel
