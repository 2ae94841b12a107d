/*
 * Puts the value's ready-made string into the label, or does nothing without one.
 */
#include "game/menu/statistics/ValueStat.h"

namespace kestrel {

void ValueStat::FillData(const StatValue& value) {
    if (valueText) valueText->SetText(value.valueStr);
}

}  // namespace kestrel
