/*
 * One of the widgets filled through AbstractStatUi, with a single label as its whole display.
 */
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"
#include "game/menu/statistics/AbstractStatUi.h"

namespace kestrel {

// A plain number.
class ValueStat : public AbstractStatUi {
public:
    void FillData(const StatValue& value) override;
    // While this is unset, FillData does nothing.
    engine::Ref<engine::Text> valueText;
};

}  // namespace kestrel
