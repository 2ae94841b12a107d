#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IVisible.h"
#include "game/hud/pause/IOnPauseStateChanged.h"

namespace kestrel::engine {
class Text;
}

namespace kestrel {

// The score page of the pause overlay: every record of the roster, most kills first, and the
// sides' win counts of the last finished classic match.
class PausePlayersList : public UiPanel, public IOnPauseStateChanged, public IVisible {
public:
    static constexpr const char* kRowTemplate = "ui/pauseScoreRow";
    static constexpr float kFadeTime = 0.3f;

    std::string rowTemplate = kRowTemplate;
    engine::Ref<engine::Transform> list;
    engine::Ref<engine::GameObject> listLayout;
    engine::Ref<engine::Text> ctScore;
    engine::Ref<engine::Text> tScore;

    void OnPauseStateChanged(PauseState state) override { SetVisible(state == PauseState::PlayersInfo); }
    void SetVisible(bool visible) override;
    void Rebuild();
};

}  // namespace kestrel
