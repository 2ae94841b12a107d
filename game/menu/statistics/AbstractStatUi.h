#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"
#include "game/progression/statistics/StatEnum.h"
#include "game/progression/statistics/StatValue.h"

namespace kestrel {

// One card of the statistics screen: it reads its statistic afresh each time the screen opens.
class AbstractStatUi : public engine::Behaviour, public IOnMenuStateListener {
public:
    void OnMenuStateChanged(MenuState state) override;
    virtual void FillData(const StatValue& value) = 0;

    StatEnum stat = StatEnum::Kills;
    std::string statName;
};

}  // namespace kestrel
