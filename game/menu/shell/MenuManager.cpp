/*
 * Brings up the menu scene in two steps. Awake chooses the language and fills the labels, and
 * Start then sets up the frame rate, notifications, music and graphics before it moves the menu
 * state to Main. After that it updates analytics, install facts, the A/B test and ads. A delayed
 * call finally records that the main menu has been seen.
 */
#include "game/menu/shell/MenuManager.h"

#include "engine/platform/Platform.h"
#include "engine/time/MainLoop.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/menu/shell/Localization.h"
#include "game/menu/shell/LocalizedText.h"
#include "game/profile/AbTestManager.h"
#include "game/profile/PrefsManager.h"
#include "game/profile/SettingsData.h"
#include "game/services/Analytics.h"
#include "game/services/ads/AdsInitializer.h"
#include "game/services/notifications/NotificationsManager.h"
#include "game/settings/GraphicsSettingsManager.h"
#include "game/settings/MusicController.h"

namespace kestrel {

void MenuManager::Awake() {
    SceneSingleton<MenuManager>::Awake();
    // The base Awake may have discarded this object as a second instance, and then the setup is
    // left to the surviving one.
    if (!IsAlive()) return;
    SetupLanguage();
}

void MenuManager::Start() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Entering the menu clears the multiplayer flag, whatever was played before.
    GameInfo::Get().isMp = false;
    NotificationsManager::SendNotification();
    // A desktop has no notification tray that fires while the game is away: what fell due is
    // shown at the next start.
    NotificationsManager::ShowDueNotifications();
    MusicController::TryPlay(kMenuMusicVolume);
    GraphicsSettingsManager::ApplySettings(SettingsData::GetGraphics());
    // Announces the main screen, and the panels that listen for menu states show or hide
    // themselves in response.
    MenuStateManager::UpdateState(MenuState::Main);
    // Without the player's consent nothing is reported; the policy screen starts it on accept.
    if (PrefsManager::IsPolicyAccepted()) Analytics::Init();
    Analytics::UpdatePlayerNickname();
    Analytics::UpdatePlayerCoins();
    PrefsManager::TrySetInstallTime();
    PrefsManager::SetInstallVersion();
    AbTestManager::TryStartAbTest();
    AdsInitializer::Init();
    Util::Delayed(kSeenMainMenuDelay, [] {
        // The callback holds no reference to the manager, so it can run after the scene has gone.
        // It therefore checks that there is still a store to write to.
        if (PrefsManager::HasStore()) PrefsManager::TrySetAlreadySeeMainMenu();
    });
}

void MenuManager::SetupLanguage() {
    Localization& table = Localization::Get();
    // If the table can't be loaded, no language is selected and the labels keep the text they
    // have.
    if (!table.Load(Localization::kTableName)) return;
    table.SelectLanguage(engine::Platform::Language() == Localization::kRussian ? Localization::kRussian
                                                                                : Localization::kEnglish);
    // Loaded again with the language selected, before ApplyAll puts the texts into the labels.
    table.Load(Localization::kTableName);
    LocalizedText::ApplyAll();
}

}  // namespace kestrel
