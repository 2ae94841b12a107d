#pragma once

#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// Stands in for the statistics screen until it lands: the player's rank card, shown exactly in
// Statistics, with a close button back to Main, so the bottom bar's statistics button never
// leaves the player on a dimmed, empty screen.
class MenuStatisticsPlaceholder : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kFade = 0.3f;

    void OnMenuStateChanged(MenuState state) override;
    void Close();
};

}  // namespace kestrel
