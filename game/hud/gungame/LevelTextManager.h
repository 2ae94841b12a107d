#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The local player's rung of the weapon ladder, "Level 3/15".
class LevelTextManager : public SceneSingleton<LevelTextManager>, public ILevelView {
public:
    engine::Ref<engine::Text> levelText;

    static std::string LevelText(int level);

    void Awake() override;
    void Start() override;
    void UpdateLevelText() override;
};

}  // namespace kestrel
