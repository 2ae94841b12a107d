/*
 * Keeps the streak bar up to date: it is filled once at Start and again on menu state changes. The
 * widgets and the item factory are handed in from outside, and ShowDays checks each before use.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

class DayInfoItem;

// Seven days around today with the current streak.
class DailyStreakBarManager : public engine::Behaviour, public IOnMenuStateListener {
public:
    using DayItemTemplate = std::function<DayInfoItem*(engine::GameObject& parent, int index)>;

    void Start() override { ShowDays(); }
    void OnMenuStateChanged(MenuState state) override;
    void ShowDays();

    engine::Ref<engine::GameObject> daysHolder;
    // Makes the item for one day under parent, with index 0 for the first; a null result is
    // skipped.
    DayItemTemplate dayItemTemplate;
    engine::Ref<engine::Text> daysCount;
};

}  // namespace kestrel
