/*
 * Runs the choice between offline and online play and keeps the connection status on the panel
 * current. An offline choice goes on to the team screen. An online choice goes to the map list, at
 * once if the lobby is already joined, otherwise when OnConnectionStateChange reports it.
 * GameInfo's isMp is written before the menu state changes, so listeners to that change already
 * see the right mode.
 */
#include "game/menu/play/MenuChooseSingleOrMulti.h"

#include "engine/core/GameObject.h"
#include "game/catalogue/Colors.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/menu/shell/MenuFades.h"
#include "game/menu/shell/MenuScreen.h"
#include "game/services/Analytics.h"

namespace kestrel {

namespace {
constexpr float kShowDelay = 0.1f;
constexpr float kShowFade = 0.3f;
constexpr float kShowScale = 0.4f;
constexpr float kHide = 0.2f;
constexpr float kHiddenScale = 0.8f;
}  // namespace

MenuChooseSingleOrMulti::StatusRow MenuChooseSingleOrMulti::RowFor(ConnectionState state, int playersOnline) {
    switch (state) {
        case ConnectionState::Disconnected:
        // Connected without a lobby is shown like Disconnected, since in both cases a tap has work
        // to do: ChooseMulti joins the lobby for the first and connects for the second.
        case ConnectionState::Connected: return {Colors::teamOrange, "Tap to reconnect", false, true};
        case ConnectionState::InLobby:
            return {Colors::green, "Players: " + std::to_string(playersOnline), false, false};
        case ConnectionState::InitialConnecting:
        case ConnectionState::Connecting: return {Colors::green, "Tap to play", true, false};
        // Covers the remaining states such as NotYetConnected: the same invitation to play, but
        // with neither overlay shown.
        default: return {Colors::green, "Tap to play", false, false};
    }
}

void MenuChooseSingleOrMulti::UpdateOnlineStatus() {
    StatusRow row = RowFor(RoomConnection::State(), RoomConnection::PlayersOnline());
    if (circleIndicator) circleIndicator->SetColor(row.dotColor);
    if (onlinePlayersText) onlinePlayersText->SetText(row.text);
    if (connectingLayout) Util::SetVisibleAndClickable(connectingLayout.Get(), row.connectingShown);
    if (disconnectedLayout) Util::SetVisibleAndClickable(disconnectedLayout.Get(), row.disconnectedShown);
}

void MenuChooseSingleOrMulti::OnMenuStateChanged(MenuState state) {
    engine::Transform* t = GetTransform();
    if (state == MenuState::ChooseSingleOrMulti) {
        if (multiplayerLock) multiplayerLock->SetActive(false);
        MenuFades::FadeTo(canvasGroup.Get(), 1, kShowFade, kShowDelay);
        MenuFades::ScaleTo(t, 1, kShowScale, kShowDelay);
        MenuFades::SetClickable(canvasGroup.Get(), true);
        // Reads the status afresh on showing, so the row doesn't depend on a connection event
        // arriving while the panel is open.
        UpdateOnlineStatus();
        Analytics::LogMenuSingleOrMulti();
        return;
    }
    // Reached for every state but this panel's own, with no delay, so it leaves faster than it
    // appears.
    MenuFades::FadeTo(canvasGroup.Get(), 0, kHide);
    MenuFades::ScaleTo(t, kHiddenScale, kHide);
    MenuFades::SetClickable(canvasGroup.Get(), false);
}

void MenuChooseSingleOrMulti::OnConnectionStateChange(ConnectionState state) {
    // Completes an online choice that had to wait for the lobby.
    if (state == ConnectionState::InLobby) {
        GameInfo::Get().isMp = true;
        MenuStateManager::UpdateState(MenuState::Maps);
    }
    UpdateOnlineStatus();
}

void MenuChooseSingleOrMulti::ChooseSingle() {
    MenuScreen::Vibrate();
    GameInfo::Get().isMp = false;
    Analytics::LogSingleOrMultiChosen(false);
    MenuStateManager::UpdateState(MenuState::ChooseTeam);
}

void MenuChooseSingleOrMulti::ChooseMulti() {
    MenuScreen::Vibrate();
    Analytics::LogSingleOrMultiChosen(true);
    switch (ConnectionState state = RoomConnection::State()) {
        case ConnectionState::Connected: RoomConnection::JoinLobby(); break;
        case ConnectionState::NotYetConnected: RoomConnection::Connect(true); break;
        case ConnectionState::Disconnected: RoomConnection::Connect(false); break;
        // In the lobby no further event is due, so the map list opens here. While a connection is
        // still in progress only the mode is set, and the InLobby event opens the list later.
        default:
            GameInfo::Get().isMp = true;
            if (state == ConnectionState::InLobby) MenuStateManager::UpdateState(MenuState::Maps);
            break;
    }
}

void MenuChooseSingleOrMulti::Close() { MenuStateManager::UpdateState(MenuState::Main); }

}  // namespace kestrel
