#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/listeners/IOnRoundStart.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// The side-balance strip of the classic top bar: one mark per player of each side, alive or dead
// (a player who left the room counts as dead).
class TeamBalanceIndicator : public SceneSingleton<TeamBalanceIndicator>,
                             public ITeamBalanceView,
                             public IOnRoundStart {
public:
    static constexpr const char* kMarkTemplate = "ui/hud/teamBalanceMark";

    engine::Ref<engine::Transform> ctHolder;
    engine::Ref<engine::Transform> tHolder;
    std::shared_ptr<engine::Sprite> aliveCtSprite, deadCtSprite, aliveTSprite, deadTSprite;
    std::string markTemplate = kMarkTemplate;

    void UpdateTeamBalance() override;
    void OnRoundStart() override { UpdateTeamBalance(); }

private:
    void AddMark(engine::Transform& holder, Team team, bool alive);
};

}  // namespace kestrel
