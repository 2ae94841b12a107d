#pragma once

#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnConnectionStateChange.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The wait panel over every screen while the client connects to a room or leaves one: it
// catches every touch while shown.
class MenuLoading : public UiPanel, public IOnMenuStateListener, public IOnConnectionStateChange {
public:
    static constexpr float kFade = 0.5f;

    void OnMenuStateChanged(MenuState) override { Refresh(); }
    void OnConnectionStateChange(ConnectionState) override { Refresh(); }
    void Refresh();
    static bool ShownFor(MenuState menu, ConnectionState connection);
};

}  // namespace kestrel
