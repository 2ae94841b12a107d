#pragma once

#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The settings screen of the menu, shown exactly in Settings; its widgets are the shared
// SettingsPage.
class MenuSettings : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kShow = 0.3f;
    static constexpr float kHide = 0.2f;

    void OnMenuStateChanged(MenuState state) override;
    void Close();
    void OnControlsCustomizeClick();
};

}  // namespace kestrel
