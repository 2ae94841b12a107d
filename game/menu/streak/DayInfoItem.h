#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/progression/streak/DayInfo.h"

namespace kestrel {

// One day of the streak bar: two letters of its weekday and its mark.
class DayInfoItem : public engine::Behaviour {
public:
    static constexpr engine::Color kCompleteColor{0.3f, 0.85f, 0.35f, 1};
    static constexpr engine::Color kCurrentColor{1, 0.62f, 0.1f, 1};
    static constexpr engine::Color kNotCompleteColor{0.85f, 0.25f, 0.22f, 1};
    static constexpr engine::Color kUnknownColor{0.45f, 0.47f, 0.52f, 1};

    void Refresh(const DayInfo& info);
    // The mark's colour: complete, else today, else missed or not yet known.
    static engine::Color MarkOf(const DayInfo& info);

    engine::Ref<engine::Text> dayNameText;
    engine::Ref<engine::Image> statusIcon;
};

}  // namespace kestrel
