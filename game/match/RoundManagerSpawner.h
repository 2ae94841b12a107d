#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/catalogue/GameMode.h"

namespace kestrel {

// One per match scene: on its first frame adds the rules object chosen by GameInfo (online flag
// and mode) to its own object, then removes itself after 1 s. The rules register their factories
// at start-up.
class RoundManagerSpawner : public engine::Behaviour {
public:
    using RulesFactory = std::function<void(engine::GameObject&)>;
    static constexpr float kRemoveAfter = 1.f;

    // An empty factory removes the registration.
    static void RegisterRulesFactory(bool isMp, GameMode mode, RulesFactory factory);

    void Start() override;
};

}  // namespace kestrel
