#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IVisible.h"
#include "game/hud/pause/IOnPauseStateChanged.h"

namespace kestrel {

// The settings page of the pause overlay: the shared settings widgets, loaded afresh on every show.
class PauseSettings : public UiPanel, public IOnPauseStateChanged, public IVisible {
public:
    static constexpr float kFadeTime = 0.3f;

    engine::Ref<engine::GameObject> layout;

    void OnPauseStateChanged(PauseState state) override { SetVisible(state == PauseState::Settings); }
    void SetVisible(bool visible) override;
    // Back to the score page.
    void Close();
};

}  // namespace kestrel
