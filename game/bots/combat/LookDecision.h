#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/bots/brain/Decision.h"

namespace kestrel {

// Sight: picks the nearest visible enemy as the brain's aim target.
class LookDecision : public Decision {
public:
    static constexpr float kClassicSightDistance = 30;
    static constexpr float kGunGameSightDistance = 14;
    // Chance that a non-empty list of visible enemies is rebuilt instead of reused.
    static constexpr float kRefreshChance = 0.7f;

    // The enemies last found visible; shared by every bot using this object, so a bot may reuse
    // a list built for another.
    std::vector<engine::Ref<CharacterBehaviour>> possibleEnemies;

    bool Decide(StateController& controller) override;
    bool MyHandleTargets(StateController& controller, bool hasTargets, const std::vector<CharacterBehaviour*>& enemies);
    // A ray from the eye towards the aim point whose first hit is `aim` itself, within the mode's reach.
    bool IsCharacterVisible(StateController& controller, CharacterBehaviour& aim) const;
};

}  // namespace kestrel
