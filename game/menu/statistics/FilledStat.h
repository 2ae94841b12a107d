#pragma once

#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/menu/statistics/AbstractStatUi.h"

namespace kestrel {

// A ratio: its text and a fill bar.
class FilledStat : public AbstractStatUi {
public:
    void FillData(const StatValue& value) override;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> nameText;  // optional
    engine::Ref<engine::Image> fillImage;
};

}  // namespace kestrel
