#pragma once

#include "engine/core/Object.h"
#include "game/combat/health/OnPlayer.h"

namespace kestrel::engine {
class WorldLabel;
}

namespace kestrel {

// The nickname over a team-mate's head, in the team's colour, so a player knows who is who;
// bodies of the other side show none (they would give away where an enemy stands). Names in
// any script show, through the fonts' fallback chain.
class BotNameplate : public OnPlayer {
public:
    static constexpr float kHeight = 2.1f;       // metres above the feet
    static constexpr float kLineMetres = 0.16f;  // height of the text
    engine::Ref<engine::WorldLabel> label;

    void Start() override;
    // A nickname can change while the body lives (a rename online): the plate follows; it goes
    // when the body falls.
    void LateUpdate() override;

private:
    bool shown = false;
};

}  // namespace kestrel
