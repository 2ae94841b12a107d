/*
 * Checks stored player preferences from both sides: values written through PrefsManager,
 * SettingsData or AbTestManager are read back from the raw key-value store, or planted in the
 * store first and read through those classes. A probe component in a loaded scene records the coin
 * and nickname announcements, so a test can compare what was stored with what listeners heard. Key
 * names are spelled out as literals, so renaming a key in the game fails here instead of silently
 * orphaning saved values.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/WallClock.h"
#include "game/foundation/listeners/IOnCoinsUpdate.h"
#include "game/foundation/listeners/IOnNicknameChange.h"
#include "game/profile/AbTestManager.h"
#include "game/profile/PrefsManager.h"
#include "game/profile/SettingsData.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using engine::GameObject;

// Keeps each announcement in order of arrival, so a test sees duplicates and missing calls as well
// as the last value.
class WalletProbe : public engine::Component, public IOnCoinsUpdate, public IOnNicknameChange {
public:
    void OnCoinsUpdate(int coins) override { coinsSeen.push_back(coins); }
    void OnNicknameChange(const std::string& nickname) override { nicknamesSeen.push_back(nickname); }
    std::vector<int> coinsSeen;
    std::vector<std::string> nicknamesSeen;
};

// "Player" followed by a number from 1000 to 9999.
bool IsDefaultNickname(const std::string& s) {
    // "Player" takes 6 characters and the number 4, hence 10. The size test comes first so that
    // s[6] is in range, and refusing '0' there sets the lower bound: "Player0999" fails,
    // "Player1000" passes.
    if (s.size() != 10 || s.rfind("Player", 0) != 0 || s[6] == '0') return false;
    for (size_t i = 6; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

class PrefsManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->RegisterScene(0, "scene", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
        // Created after the scene is loaded, so the probe has an active scene to live in.
        probe = GameObject::Create("probe")->AddComponent<WalletProbe>();
    }
    WalletProbe* probe = nullptr;
};

TEST_F(PrefsManagerTest, FirstRunNicknameIsSavedOnceAndListenersAreToldOnce) {
    std::string first = PrefsManager::GetNickname();
    EXPECT_TRUE(IsDefaultNickname(first)) << first;
    EXPECT_EQ(PrefsManager::GetNickname(), first);
    EXPECT_EQ(store->GetString("pref_nickname"), first);
    // Exactly one entry: creating the name announces it, and the second read above adds nothing.
    EXPECT_EQ(probe->nicknamesSeen, std::vector<std::string>{first});
}

TEST_F(PrefsManagerTest, StoredEmptyNicknameGivesFreshNamesAndStaysEmpty) {
    store->SetString("pref_nickname", "");
    EXPECT_TRUE(IsDefaultNickname(PrefsManager::GetNickname()));
    // Checked apart from the text below, so that a deleted key cannot pass for a kept one.
    EXPECT_TRUE(store->HasKey("pref_nickname"));
    EXPECT_EQ(store->GetString("pref_nickname"), "");
    EXPECT_TRUE(probe->nicknamesSeen.empty());
}

TEST_F(PrefsManagerTest, CoinsMayGoNegativeAndListenersHearTheStoredTotal) {
    PrefsManager::IncreasePlayerCoins(300);
    PrefsManager::IncreasePlayerCoins(-500);
    EXPECT_EQ(store->GetInt("pref_all_coins"), -200);
    // Listeners get the new total, not the change: 300, then 300 - 500 = -200, with no stop at
    // zero.
    EXPECT_EQ(probe->coinsSeen, (std::vector<int>{300, -200}));
    PrefsManager::SavePlayerCoins(20000);
    PrefsManager::IncreasePlayerCoins(-15000);
    // 20000 - 15000 = 5000. Only the last entry is compared, so this does not settle whether
    // SavePlayerCoins announces by itself.
    EXPECT_EQ(probe->coinsSeen.back(), 5000);
}

TEST_F(PrefsManagerTest, SecondCurrencyAndScoreUseTheirOwnKeys) {
    PrefsManager::IncreasePlayerGCoins(290);
    PrefsManager::IncreasePlayerScore(120);
    PrefsManager::IncreasePlayerScore(30);
    EXPECT_EQ(store->GetInt("pref_all_g_coins"), 290);
    EXPECT_EQ(PrefsManager::GetPlayerScore(), 150);
    EXPECT_EQ(store->GetInt("pref_player_score"), 150);
    // The second currency and the score must not go out through OnCoinsUpdate.
    EXPECT_TRUE(probe->coinsSeen.empty());
}

TEST_F(PrefsManagerTest, FirstRunFactsAreWrittenOnce) {
    engine::WallClock::SetOverride(engine::DateTime{2024, 3, 9, 7, 5, 1});
    PrefsManager::TrySetInstallTime();
    // A later clock makes an overwrite visible: the second call has to leave the 2024 time in
    // place.
    engine::WallClock::SetOverride(engine::DateTime{2025, 1, 1, 0, 0, 0});
    PrefsManager::TrySetInstallTime();
    engine::WallClock::SetOverride(std::nullopt);
    // Fields are padded with zeros and joined by underscores, and the same text must parse back to
    // the same time.
    EXPECT_EQ(store->GetString("pref_install_time"), "2024_03_09_07_05_01");
    EXPECT_EQ(PrefsManager::GetInstallTime(), (engine::DateTime{2024, 3, 9, 7, 5, 1}));

    // 7 differs from the 1 written on a fresh store, so an overwrite would show.
    store->SetInt("pref_install_version", 7);
    PrefsManager::SetInstallVersion();
    EXPECT_EQ(store->GetInt("pref_install_version"), 7);
    AbTestManager::TryStartAbTest();
    EXPECT_EQ(store->GetString("pref_current_ab_test"), "none");

    EXPECT_FALSE(PrefsManager::IsAlreadySeeMainMenu());
    PrefsManager::TrySetAlreadySeeMainMenu();
    EXPECT_TRUE(PrefsManager::IsAlreadySeeMainMenu());
}

TEST_F(PrefsManagerTest, InstallTimeMissingOrBroken) {
    EXPECT_EQ(PrefsManager::GetInstallTime(), std::nullopt);
    PrefsManager::SetInstallVersion();
    EXPECT_EQ(store->GetInt("pref_install_version"), 1);
    store->SetString("pref_install_time", "yesterday");
    // Capture starts after the read of the missing key, so the single line counted below belongs
    // to the text that cannot be parsed.
    engine::LogCapture log;
    EXPECT_EQ(PrefsManager::GetInstallTime(), std::nullopt);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PrefsManagerTest, BooleansAreTrueOnlyForOne) {
    EXPECT_FALSE(PrefsManager::IsPolicyAccepted());
    // 2 shows that the test is "equals 1" and not "is non-zero".
    store->SetInt("pref_policy_accepted", 2);
    EXPECT_FALSE(PrefsManager::IsPolicyAccepted());
    PrefsManager::SetPolicyAccepted();
    EXPECT_EQ(store->GetInt("pref_policy_accepted"), 1);
    PrefsManager::SetNicknameChanged();
    EXPECT_TRUE(PrefsManager::IsNicknameChanged());
    store->SetString("pref_settings_sound", "1");  // wrong type reads the default
    EXPECT_TRUE(PrefsManager::GetSettingSound());
}

TEST_F(PrefsManagerTest, SettingsDefaultsWithNothingStored) {
    EXPECT_TRUE(SettingsData::GetSound());
    EXPECT_TRUE(SettingsData::GetVibration());
    EXPECT_FLOAT_EQ(SettingsData::GetSens(), 0.5f);
    EXPECT_EQ(SettingsData::GetGraphics(), 2);
    EXPECT_TRUE(PrefsManager::GetSettingNonButtonJoystick());
}

TEST_F(PrefsManagerTest, SettingsAreCachedAfterTheFirstRead) {
    // Planted before the first read, because that read fills the cache. The test also needs the
    // cache to start empty, or a value from an earlier test would hide the store.
    store->SetInt("pref_settings_vibro", 0);
    EXPECT_FALSE(SettingsData::GetVibration());
    store->SetInt("pref_settings_vibro", 1);  // another writer: the cache keeps its value
    EXPECT_FALSE(SettingsData::GetVibration());

    // An update has to reach both places: the cache, read through GetSens, and the store.
    SettingsData::UpdateSens(0.8f);
    EXPECT_FLOAT_EQ(SettingsData::GetSens(), 0.8f);
    EXPECT_FLOAT_EQ(store->GetFloat("pref_settings_sens"), 0.8f);
    SettingsData::UpdateGraphics(0);
    EXPECT_EQ(store->GetInt("pref_settings_graphics"), 0);
}

}  // namespace
}  // namespace kestrel
