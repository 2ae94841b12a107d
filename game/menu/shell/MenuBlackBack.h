#pragma once

#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// Dims the backdrop behind every screen of the play setup, the room, settings and statistics
// (states ChooseSingleOrMulti to Loading), and catches the taps that would reach the backdrop.
class MenuBlackBack : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kShowDelay = 0.1f;
    static constexpr float kShow = 0.3f;
    static constexpr float kHide = 0.2f;

    void OnMenuStateChanged(MenuState state) override;
    static bool ShownIn(MenuState state);
};

}  // namespace kestrel
