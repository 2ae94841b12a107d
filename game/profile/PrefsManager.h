#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/time/WallClock.h"

namespace kestrel::engine {
class KeyValueStore;
}

namespace kestrel {

// The player's identity, wallet, rank score, settings and first-run facts in the device's
// key-value store. Reads and writes go through the one store the app opens at start-up
// (SetStore); using it before then is a programming error.
class PrefsManager {
public:
    static constexpr const char* kNickname = "pref_nickname";
    static constexpr const char* kNicknameChanged = "pref_nickname_changed";
    static constexpr const char* kAllCoins = "pref_all_coins";
    static constexpr const char* kAllGCoins = "pref_all_g_coins";
    static constexpr const char* kPlayerScore = "pref_player_score";
    static constexpr const char* kInstallTime = "pref_install_time";
    static constexpr const char* kInstallVersion = "pref_install_version";
    static constexpr const char* kAlreadySeeMainMenu = "pref_already_see_main_menu";
    static constexpr const char* kPolicyAccepted = "pref_policy_accepted";
    static constexpr const char* kSettingsSound = "pref_settings_sound";
    static constexpr const char* kSettingsVibro = "pref_settings_vibro";
    static constexpr const char* kSettingsSens = "pref_settings_sens";
    static constexpr const char* kSettingsGraphics = "pref_settings_graphics";
    static constexpr const char* kSettingsNonButtonJoysticks = "pref_settings_non_button_joysticks";
    static constexpr const char* kInstallTimeFormat = "yyyy_MM_dd_HH_mm_ss";

    static void SetStore(engine::KeyValueStore* store);
    static engine::KeyValueStore& Store();
    static bool HasStore();

    // A missing nickname is first saved as "Player" + 1000..9999 (listeners hear of it); a stored
    // empty one gives a fresh such name each call and stays empty.
    static std::string GetNickname();
    static void SaveNickname(const std::string& nickname);
    static void SetNicknameChanged();
    static bool IsNicknameChanged();

    static int32_t GetPlayerCoins();
    // Nothing clamps the total: buyers check the balance first.
    static void IncreasePlayerCoins(int32_t delta);
    static void SavePlayerCoins(int32_t coins);
    static int32_t GetPlayerGCoins();
    static void IncreasePlayerGCoins(int32_t delta);
    static void SavePlayerGCoins(int32_t gcoins);
    static int32_t GetPlayerScore();
    static void IncreasePlayerScore(int32_t delta);

    static void TrySetInstallTime();
    // Empty when never set, and (with an error line) when the stored value does not parse.
    static std::optional<engine::DateTime> GetInstallTime();
    static void SetInstallVersion();
    static void TrySetAlreadySeeMainMenu();
    static bool IsAlreadySeeMainMenu();
    static bool IsPolicyAccepted();
    static void SetPolicyAccepted();

    static bool GetSettingSound();
    static void SaveSettingSound(bool enabled);
    static bool GetSettingVibro();
    static void SaveSettingVibro(bool enabled);
    static float GetSettingSensitivity();
    static void SaveSettingSensitivity(float sensitivity);
    static int32_t GetSettingGraphics();
    static void SaveSettingGraphics(int32_t graphics);
    static bool GetSettingNonButtonJoystick();
    static void SaveSettingNonButtonJoystick(bool enabled);

private:
    static std::string NewDefaultNickname();
};

}  // namespace kestrel
