#pragma once

#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/menu/statistics/AbstractStatUi.h"

namespace kestrel {

// A favourite weapon, map or mode: its name and picture.
class ImageValueStat : public AbstractStatUi {
public:
    void FillData(const StatValue& value) override;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> valueText;
};

}  // namespace kestrel
