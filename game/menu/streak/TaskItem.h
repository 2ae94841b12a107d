#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"

namespace kestrel {

class DailyStreakTask;

// One of today's tasks on the main menu: its text and whether it is passed.
class TaskItem : public engine::Behaviour {
public:
    static constexpr engine::Color kPassedColor{0.3f, 0.85f, 0.35f, 1};
    static constexpr engine::Color kOpenColor{0.45f, 0.47f, 0.52f, 1};

    void Refresh(const DailyStreakTask& task);

    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Image> statusIcon;
};

}  // namespace kestrel
