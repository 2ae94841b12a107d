/*
 * Tests the menu shell from the player's side: moving between screens, nickname entry, the policy
 * dialog, the cards, the shops, the start of ads and analytics, and the label translations. A
 * typical test stores the profile it needs, calls LoadMenu, sets a state or taps by name, steps
 * time so panels can settle, then reads the state, alpha or text. The state, the profile, the
 * scene stack and the analytics sink are reached through static calls, so what a test wants in
 * place at menu start must be set before LoadMenu.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/Util.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/match/LoadingManager.h"
#include "game/menu/shell/Localization.h"
#include "game/menu/shell/LocalizedText.h"
#include "game/menu/shell/MenuCardsManager.h"
#include "game/menu/shell/MenuNicknameSetupLayout.h"
#include "game/profile/NicknameRule.h"
#include "game/menu/shell/MenuTapDetector.h"
#include "game/profile/PrefsManager.h"
#include "game/services/Analytics.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/HouseAds.h"
#include "game/services/ads/RewardedAdsScript.h"
#include "game/services/notifications/NotificationsManager.h"
#include "game/settings/MusicController.h"
#include "tests/game/menu/MenuSceneFixture.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace kestrel {
namespace {

using S = MenuState;

class MenuShellTest : public test::MenuSceneFixture {
protected:
    // A missing child or Text gives a marker that no test expects, so the comparison fails instead
    // of crashing on null.
    std::string TextOf(const std::string& parent, const std::string& child) const {
        engine::GameObject* go = Util::GetChildWithName(Active(parent), child);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // The sink points into this fixture, so it is detached before the fixture and its recorder are
    // destroyed.
    void TearDown() override {
        Analytics::SetSink(nullptr);
        MenuSceneFixture::TearDown();
    }
    test::RecordingAnalyticsSink analytics;
};

TEST_F(MenuShellTest, TheSceneStartsOnTheMainScreen) {
    // Starts from another state, so finding Main afterwards shows that loading the scene set it.
    MenuStateManager::UpdateState(S::Maps);
    LoadMenu();
    EXPECT_TRUE(MenuStateManager::NowIs(S::Main));
    EXPECT_FALSE(GameInfo::Get().isMp);
    EXPECT_FLOAT_EQ(AlphaOf("MenuMainLayout"), 1.f);
}

TEST_F(MenuShellTest, TransitionsFollowTheTapsOfEachScreen) {
    struct Case {
        S from;
        std::string tap;
        S to;
    };
    // A plain name goes to Tap. The parent/child form is for CloseButton, which several panels
    // have, so a lookup by that name alone could hit the wrong one.
    const std::vector<Case> cases = {
        {S::Main, "MenuTapDetector", S::ChooseSingleOrMulti},
        {S::ChooseSingleOrMulti, "SingleButton", S::ChooseTeam},
        {S::ChooseSingleOrMulti, "MenuChooseSingleOrMulti/CloseButton", S::Main},
        {S::ChooseTeam, "TeamCTButton", S::Maps},
        {S::ChooseTeam, "MenuChooseTeam/CloseButton", S::ChooseSingleOrMulti},
        {S::Maps, "MenuMaps/CloseButton", S::ChooseTeam},
        {S::Main, "SettingsButton", S::Settings},
        {S::Settings, "MenuSettings/CloseButton", S::Main},
        {S::Main, "StatisticsButton", S::Statistics},
        {S::Main, "PlayerInfo", S::Statistics},
        {S::Statistics, "MenuStatistics/CloseButton", S::Main},
        {S::NicknameSetup, "MenuNicknameSetupLayout/CloseButton", S::Main},
        {S::NicknameSetup, "NicknameConfirmButton", S::ChooseSingleOrMulti},
    };
    LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        MenuStateManager::UpdateState(c.from);
        StepSeconds(0.6f);
        std::string name = c.tap;
        // For MenuMaps/CloseButton the slash is at 8, so the parent is the first 8 characters and
        // the child starts at 9.
        if (auto slash = name.find('/'); slash != std::string::npos) {
            engine::GameObject* close = Util::GetChildWithName(Active(name.substr(0, slash)), name.substr(slash + 1));
            ASSERT_NE(close, nullptr);
            engine::Vector2 centre = close->GetComponent<engine::RectTransform>()->WorldRect().Center();
            engine::EventSystem::Get().PointerDown(0, centre);
            engine::EventSystem::Get().PointerUp(0, centre);
        } else {
            Tap(name);
        }
        EXPECT_EQ(MenuStateManager::GetCurrentState(), c.to);
    }
}

TEST_F(MenuShellTest, EachPanelIsShownInItsOwnStatesOnly) {
    const std::vector<std::pair<std::string, std::vector<S>>> panels = {
        {"MenuMainLayout", {S::Main}},
        {"MenuBottomBar", {S::Main}},
        {"MenuBlackBack", {S::ChooseSingleOrMulti, S::ChooseTeam, S::Maps, S::Room, S::Settings, S::Statistics, S::Loading}},
        {"MenuChooseSingleOrMulti", {S::ChooseSingleOrMulti}},
        {"MenuChooseTeam", {S::ChooseTeam}},
        {"MenuMaps", {S::Maps}},
        {"MenuSettings", {S::Settings}},
        {"MenuStatistics", {S::Statistics}},
        {"MenuNicknameSetupLayout", {S::NicknameSetup}},
        {"MenuLoading", {S::Loading}},
        // Offline the client is never in a room.
        {"MenuRoom", {}},
    };
    LoadMenu();
    // Main comes first and last, so its panels are checked at the start and again on coming back
    // after being hidden. In Room, offline, only MenuBlackBack is expected.
    for (S state : {S::Main, S::NicknameSetup, S::ChooseSingleOrMulti, S::ChooseTeam, S::Maps, S::Room, S::Settings,
                    S::Statistics, S::Loading, S::Main}) {
        MenuStateManager::UpdateState(state);
        StepSeconds(1.f);
        for (const auto& [panel, shownIn] : panels) {
            SCOPED_TRACE(panel + " in state " + std::to_string(static_cast<int>(state)));
            bool shown = std::find(shownIn.begin(), shownIn.end(), state) != shownIn.end();
            // A hidden panel must still be an active object with a canvas group, since AlphaOf
            // would otherwise give -1 and not 0.
            EXPECT_FLOAT_EQ(AlphaOf(panel), shown ? 1.f : 0.f);
            EXPECT_EQ(ClickableOf(panel), shown);
        }
    }
}

TEST_F(MenuShellTest, TheRoomPanelNeedsTheRoomStateAndARoom) {
    LoadMenu();
    MenuStateManager::UpdateState(S::Room);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(AlphaOf("MenuRoom"), 0.f);
    // The menu state is still Room and only the connection changes, so the panel has to follow the
    // connection without a new state update.
    RoomConnection::SetState(ConnectionState::InRoom);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(AlphaOf("MenuRoom"), 1.f);
    // The connection still says InRoom, but the state has moved on: neither condition is enough
    // alone.
    MenuStateManager::UpdateState(S::Maps);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(AlphaOf("MenuRoom"), 0.f);
}

TEST_F(MenuShellTest, ABackdropTapStartsThePlaySetupOnlyFromMain) {
    LoadMenu();
    auto* detector = Find<MenuTapDetector>();
    ASSERT_NE(detector, nullptr);
    for (S state : {S::None, S::PlayerInfo, S::NicknameSetup, S::ChooseSingleOrMulti, S::ChooseTeam, S::Maps, S::Room,
                    S::Settings, S::Statistics, S::Loading, S::Main}) {
        SCOPED_TRACE(static_cast<int>(state));
        MenuStateManager::UpdateState(state);
        // Calls the detector directly, since in other states a panel may lie over it and take a
        // real tap.
        detector->OnTap();
        EXPECT_EQ(MenuStateManager::GetCurrentState(), state == S::Main ? S::ChooseSingleOrMulti : state);
    }
}

// Accepted lengths run from 4 to 20 characters. The Cyrillic rows tell characters from bytes: Ёж1
// has 3 characters but 5 bytes in UTF-8, so a byte count would let it pass. 1abc is long enough
// and fails for its first character alone, while a123 shows that later digits are allowed.
TEST_F(MenuShellTest, TheNicknameRuleCountsCharactersAndRefusesALeadingDigit) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},
        {"abc", false},
        {"abcd", true},
        {std::string(20, 'a'), true},
        {std::string(21, 'a'), false},
        {"1abc", false},
        {"a123", true},
        {"Игрок", true},
        {"Ёж1", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(NicknameRule::IsValid(name), valid) << name;
}

TEST_F(MenuShellTest, ARefusedNicknameDimsTheConfirmButtonAndConfirmsNothing) {
    PrefsManager::SaveNickname("Falcon");
    LoadMenu();
    auto* setup = Find<MenuNicknameSetupLayout>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->nicknameInput->GetText(), "Falcon");
    EXPECT_FLOAT_EQ(setup->confirmBtn->Alpha(), 1.f);
    MenuStateManager::UpdateState(S::NicknameSetup);
    StepSeconds(0.6f);

    // Refused on two counts: only 3 characters, and a leading digit.
    setup->nicknameInput->SetText("7up");
    EXPECT_FALSE(setup->validNickname);
    EXPECT_FLOAT_EQ(setup->confirmBtn->Alpha(), 0.3f);
    Tap("NicknameConfirmButton");
    EXPECT_TRUE(MenuStateManager::NowIs(S::NicknameSetup));
    EXPECT_EQ(PrefsManager::GetNickname(), "Falcon");

    setup->nicknameInput->SetText("Kestrel_01");
    EXPECT_FLOAT_EQ(setup->confirmBtn->Alpha(), 1.f);
    Tap("NicknameConfirmButton");
    EXPECT_TRUE(MenuStateManager::NowIs(S::ChooseSingleOrMulti));
    EXPECT_EQ(PrefsManager::GetNickname(), "Kestrel_01");
    EXPECT_TRUE(PrefsManager::IsNicknameChanged());
}

TEST_F(MenuShellTest, StoredWalletScoreAndNicknameShowOnEveryVisit) {
    PrefsManager::SavePlayerCoins(12500);
    PrefsManager::SavePlayerGCoins(40);
    PrefsManager::SaveNickname("Falcon");
    // Nothing is saved again between the visits, so the second round shows that the values survive
    // a reload of the scene.
    for (int visit = 0; visit < 2; ++visit) {
        LoadMenu();
        EXPECT_EQ(TextOf("Coins", "Value"), "12500");
        EXPECT_EQ(TextOf("GCoins", "Value"), "40");
        EXPECT_EQ(TextOf("PlayerInfo", "Nickname"), "Falcon");
        EXPECT_EQ(TextOf("PlayerInfo", "Score"), "0/300");
        EXPECT_EQ(TextOf("PaintButton", "Count"), "0");
    }
    EXPECT_EQ(engine->FindObjectsOfType<MusicController>().size(), 1u) << "one music player for the run";
}

TEST_F(MenuShellTest, ThePolicyDialogCoversTheMenuUntilAccepted) {
    LoadMenu(false);
    ASSERT_NE(Active("PolicyAcceptButton"), nullptr);
    // The tap is aimed at the detector's centre, yet the dialog on top receives it and the state
    // stays Main.
    Tap("MenuTapDetector");
    EXPECT_TRUE(MenuStateManager::NowIs(S::Main)) << "the dialog takes the tap";
    Tap("PolicyAcceptButton");
    StepFrames(1);
    EXPECT_TRUE(PrefsManager::IsPolicyAccepted());
    EXPECT_EQ(Active("PolicyAcceptButton"), nullptr);
    Tap("MenuTapDetector");
    EXPECT_TRUE(MenuStateManager::NowIs(S::ChooseSingleOrMulti));
    LoadMenu(false);
    EXPECT_EQ(Active("PolicyAcceptButton"), nullptr) << "accepted once, gone for good";
}

TEST_F(MenuShellTest, AnalyticsReportsNothingUntilThePolicyIsAccepted) {
    // Installed before the menu loads, so that anything reported during start-up would be caught.
    Analytics::SetSink(&analytics);
    LoadMenu(false);
    Tap("MenuTapDetector");
    EXPECT_TRUE(analytics.records.empty()) << ::testing::PrintToString(analytics.Names());
    Tap("PolicyAcceptButton");
    ASSERT_FALSE(analytics.records.empty());
    EXPECT_EQ(analytics.records.front().name, "App launch");
}

TEST_F(MenuShellTest, TheMenuStartsTheAdsOnceAndItsFirstStartSchedulesTheReminders) {
    Analytics::SetSink(&analytics);
    auto ads = std::make_shared<HouseAds>();
    // The service has to be in place before LoadMenu, since the menu's start is what initializes
    // it.
    AdsService::Install(ads);
    LoadMenu(true);
    EXPECT_TRUE(ads->IsInitialized());
    ASSERT_NE(RewardedAdsScript::Find(), nullptr);
    EXPECT_TRUE(RewardedAdsScript::Find()->IsAdLoaded());
    EXPECT_EQ(store->GetInt(NotificationsManager::kNotificationsWasSet), 1);
    EXPECT_EQ(NotificationsManager::LoadSchedule().entries.size(), 4u);

    // The next start neither starts the ads again nor schedules anything.
    std::filesystem::remove(dataDir / NotificationSchedule::kFileName);
    LoadMenu(true);
    EXPECT_EQ(analytics.Count("Ads/Success init"), 1);
    EXPECT_TRUE(RewardedAdsScript::Find()->IsAdLoaded());
    // The file was deleted before the second start, so its absence shows that no new schedule was
    // written; a leftover could not be told from a fresh one.
    EXPECT_FALSE(std::filesystem::exists(dataDir / NotificationSchedule::kFileName));
}

TEST_F(MenuShellTest, AnAcceptedPolicyStartsAnalyticsWithTheProfileOnce) {
    Analytics::SetSink(&analytics);
    PrefsManager::SaveNickname("Hawk");
    LoadMenu(true);
    LoadMenu(true);
    const std::vector<std::string> start{"App launch", "set nickname", "set gcoins", "set coins"};
    std::vector<std::string> names = analytics.Names();
    ASSERT_GE(names.size(), start.size()) << ::testing::PrintToString(names);
    // Cut to the first four names, so that later events do not matter; the size check above keeps
    // resize from padding a short list with empty names.
    names.resize(start.size());
    EXPECT_EQ(names, start);
    EXPECT_EQ(analytics.Count("App launch"), 1);
    EXPECT_EQ(analytics.Count("set nickname"), 2) << "the profile follows every menu start";
}

TEST_F(MenuShellTest, ATouchUnderFortyUnitsPressesTheCardShown) {
    const std::vector<std::pair<float, bool>> cases = {{0, true}, {39.5f, true}, {40, false}, {150, false}};
    for (const auto& [moved, pressed] : cases) {
        SCOPED_TRACE(moved);
        // A press leaves its map on the stack, so each row begins with an empty one and a fresh
        // menu.
        LoadingManager::ScenesStack().clear();
        LoadMenu();
        auto* cards = Find<MenuCardsManager>();
        ASSERT_NE(cards, nullptr);
        cards->Press({100, 100});
        // The release lies to the left by the row's distance: 100 - 39.5 = 60.5 still counts as a
        // press, 100 - 40 = 60 no longer does.
        cards->Release({100 - moved, 100});
        EXPECT_EQ(LoadingManager::ScenesStack(), pressed ? std::vector<Map>{Map::WeaponPaint} : std::vector<Map>{});
        EXPECT_FALSE(cards->userInteracting);
    }
    LoadingManager::ScenesStack().clear();
    LoadMenu();
    Tap("MenuCards");
    EXPECT_EQ(LoadingManager::ScenesStack(), std::vector<Map>{Map::WeaponPaint}) << "a finger's tap on the card";
}

TEST_F(MenuShellTest, TheCardsAdvanceEveryFifteenSecondsAndSnapToTheNearest) {
    LoadMenu();
    auto* cards = Find<MenuCardsManager>();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->selectedCard, 0);
    StepSeconds(15.f);
    EXPECT_EQ(cards->selectedCard, 1);
    StepSeconds(15.f);
    EXPECT_EQ(cards->selectedCard, 2);
    StepSeconds(15.f);
    EXPECT_EQ(cards->selectedCard, 0) << "after the last, the first";
    // The first argument is an offset, the second the card count. With -103.5 as half a card the
    // spacing is 207: -300 is about 1.45 cards along and gives card 1, while -2000 is about 9.7
    // along and is held to the last card, 2.
    EXPECT_EQ(MenuCardsManager::CardAt(-300, 3), 1);
    EXPECT_EQ(MenuCardsManager::CardAt(-103.5f, 3), 0) << "a half rounds to even";
    EXPECT_EQ(MenuCardsManager::CardAt(-2000, 3), 2);
}

TEST_F(MenuShellTest, EveryShopScreenShowsItsTitleAndGoesBack) {
    for (Map map : {Map::ShopMenu, Map::SpraysShop, Map::WeaponPaint, Map::CaseOpen}) {
        SCOPED_TRACE(MapsManager::GetMapId(map));
        LoadMenu();
        LoadingManager::get()->LoadScene(map);
        StepSeconds(2.f);
        // Checked first and fatally, since the title and close button looked up below must belong
        // to the shop and not to the menu.
        ASSERT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(map));
        engine::GameObject* title = Active("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->GetComponent<engine::Text>()->GetText().empty());
        Tap("CloseButton");
        StepSeconds(2.f);
        EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
    }
}

TEST_F(MenuShellTest, TheSettingsControlsButtonOpensTheControlsEditorAndItsBackButtonAsksFirst) {
    LoadMenu();
    Tap("SettingsButton");
    StepSeconds(1.f);
    Tap("ControlsButton");
    StepSeconds(2.f);
    ASSERT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(Map::ControlsCustomization));
    ASSERT_NE(Active("ApplyButton"), nullptr);
    Tap("CloseButton");
    StepSeconds(0.5f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), MapsManager::GetSceneIndexOfMap(Map::ControlsCustomization))
        << "the exit question comes first";
    // Answering no also leaves the editor; the check here covers only the scene that follows, not
    // what was saved.
    Tap("ConfirmNoButton");
    StepSeconds(2.f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
}

TEST_F(MenuShellTest, EveryStaticLabelHasBothLanguagesInTheTable) {
    for (Map scene : {Map::Menu, Map::ShopMenu}) {
        LoadingManager::ScenesStack().clear();
        LoadMenu();
        if (scene != Map::Menu) {
            LoadingManager::get()->LoadScene(scene);
            StepSeconds(1.5f);
        }
        // True takes in inactive objects as well, so labels on parts not yet shown are checked
        // too.
        auto labels = engine->FindObjectsOfType<LocalizedText>(true);
        EXPECT_FALSE(labels.empty());
        for (LocalizedText* label : labels) {
            EXPECT_TRUE(Localization::Get().Has(label->english, Localization::kEnglish)) << label->english;
            EXPECT_TRUE(Localization::Get().Has(label->english, Localization::kRussian)) << label->english;
        }
    }
}

TEST_F(MenuShellTest, ABrokenTableIsOneErrorAndLabelsStayEnglish) {
    // The first four rows break the table as a whole: unclosed JSON, an array at the top, another
    // name, and entries that are not an array. The last has only bad entries, which cause no
    // error: the table loads, and since the Russian text for PLAY is a number, PLAY stays as it
    // is.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{", false},
        {"[]", false},
        {R"({"name": "Other", "entries": []})", false},
        {R"({"name": "Localization", "entries": {}})", false},
        {R"({"name": "Localization", "entries": [1, {"Russian": "x"}, {"English": 2}, {"English": "PLAY", "Russian": 3}]})", true},
    };
    for (const auto& [text, loads] : cases) {
        SCOPED_TRACE(text);
        Localization table;
        table.SelectLanguage(Localization::kRussian);
        engine::LogCapture log;
        EXPECT_EQ(table.LoadText(Localization::kTableName, text, "t.json"), loads);
        EXPECT_EQ(log.Lines().size(), loads ? 0u : 1u);
        EXPECT_EQ(table.Translate("PLAY"), "PLAY");
    }
}

TEST_F(MenuShellTest, ARussianDeviceGetsRussianLabelsAndCodeTextsStayLiteral) {
    const char* before = std::getenv("LC_ALL");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = before ? before : "";
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    LoadMenu();
    // Restored straight after the load, so later tests do not inherit it; a variable that was
    // unset must be unset again, not left as an empty string. The language expected below was
    // therefore chosen during the load.
    if (before) setenv("LC_ALL", saved.c_str(), 1); else unsetenv("LC_ALL");
    EXPECT_EQ(Localization::Get().Language(), Localization::kRussian);
    EXPECT_EQ(TextOf("MenuChooseSingleOrMulti", "Title"), "ВЫБЕРИ ИГРУ");
    MenuStateManager::UpdateState(S::ChooseSingleOrMulti);
    EXPECT_EQ(TextOf("MultiButton", "Line"), "Tap to reconnect");
}

}  // namespace
}  // namespace kestrel
