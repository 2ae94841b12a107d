#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/connection/ConnectionState.h"
#include "game/foundation/listeners/IOnConnectionStateChange.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The choice between a match against bots and an online one, with the online status under the
// multiplayer button. Shown exactly in ChooseSingleOrMulti.
class MenuChooseSingleOrMulti : public UiPanel, public IOnMenuStateListener, public IOnConnectionStateChange {
public:
    // What the multiplayer button shows for a connection state.
    struct StatusRow {
        engine::Color dotColor;
        std::string text;
        bool connectingShown = false;
        bool disconnectedShown = false;
    };
    static StatusRow RowFor(ConnectionState state, int playersOnline);

    void OnMenuStateChanged(MenuState state) override;
    void OnConnectionStateChange(ConnectionState state) override;

    void UpdateOnlineStatus();
    void ChooseSingle();
    void ChooseMulti();
    void Close();

    engine::Ref<engine::Text> onlinePlayersText;
    engine::Ref<engine::Image> circleIndicator;
    engine::Ref<engine::GameObject> multiplayerLock;
    engine::Ref<engine::CanvasGroup> connectingLayout;
    engine::Ref<engine::CanvasGroup> disconnectedLayout;
};

}  // namespace kestrel
