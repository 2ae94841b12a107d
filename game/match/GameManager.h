#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// One per match scene: on creation adds the roster for the match (online or offline) to its own
// object. The rosters register their factories at start-up.
class GameManager : public SceneSingleton<GameManager> {
public:
    using RosterFactory = std::function<void(engine::GameObject&)>;

    // An empty factory removes the registration.
    static void RegisterRosterFactory(bool isMp, RosterFactory factory);

    void Awake() override;
};

}  // namespace kestrel
