/*
 * Reads and writes the player's profile and settings in one key-value store. SetStore must come
 * first, since every getter and setter goes through Store(), which throws without one. Nickname,
 * coin and gcoin changes are stored and then announced to listeners; score, flags and settings are
 * stored silently. Getters supply a default for a missing key, and the install values are written
 * once and then kept.
 */
#include "game/profile/PrefsManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Random.h"
#include "game/catalogue/GraphicsVariant.h"
#include "game/foundation/GameContext.h"
#include "game/foundation/Util.h"
#include "game/foundation/listeners/IOnCoinsUpdate.h"
#include "game/foundation/listeners/IOnGCoinsUpdate.h"
#include "game/foundation/listeners/IOnNicknameChange.h"
#include "game/profile/AbTestManager.h"

namespace kestrel {

namespace {
// The store this game reads and writes; the app (or a test) opens it and keeps it open.
struct OpenStore {
    // Not owned: whoever sets it must keep the store alive while it is in use. Null means no store
    // is open.
    engine::KeyValueStore* store = nullptr;
};
// Returns a reference to the pointer itself, so SetStore can assign through it.
engine::KeyValueStore*& CurrentStore() {
    return GameContext::Get().Part<OpenStore>().store;
}
}  // namespace

void PrefsManager::SetStore(engine::KeyValueStore* s) {
    // Passing null closes access again: HasStore turns false and Store() throws.
    CurrentStore() = s;
}
bool PrefsManager::HasStore() {
    return CurrentStore() != nullptr;
}

engine::KeyValueStore& PrefsManager::Store() {
    engine::KeyValueStore* store = CurrentStore();
    if (!store) throw std::logic_error("PrefsManager used before the app opened the store");
    return *store;
}

std::string PrefsManager::NewDefaultNickname() {
    return "Player" + std::to_string(engine::Random::Range(1000, 10000));
}

std::string PrefsManager::GetNickname() {
    // The first read saves a generated name, so this getter can write to the store and call the
    // nickname listeners.
    if (!Store().HasKey(kNickname)) SaveNickname(NewDefaultNickname());
    std::string nickname = Store().GetString(kNickname);
    // An empty stored name is not replaced in the store; each call then returns a newly generated
    // one.
    return nickname.empty() ? NewDefaultNickname() : nickname;
}

void PrefsManager::SaveNickname(const std::string& nickname) {
    Store().SetString(kNickname, nickname);
    // Raised after the write, so a listener that calls GetNickname gets the new name.
    Util::Raise<IOnNicknameChange>([&](IOnNicknameChange& l) { l.OnNicknameChange(nickname); });
}

void PrefsManager::SetNicknameChanged() {
    Store().SetBool(kNicknameChanged, true);
}
bool PrefsManager::IsNicknameChanged() {
    return Store().GetBool(kNicknameChanged, false);
}

int32_t PrefsManager::GetPlayerCoins() {
    return Store().GetInt(kAllCoins, 0);
}

void PrefsManager::IncreasePlayerCoins(int32_t delta) {
    // A negative delta takes coins away: 100 with -30 stores 70.
    Store().SetInt(kAllCoins, GetPlayerCoins() + delta);
    // Listeners get the new total read back from the store, not the delta.
    Util::Raise<IOnCoinsUpdate>([](IOnCoinsUpdate& l) { l.OnCoinsUpdate(GetPlayerCoins()); });
}

void PrefsManager::SavePlayerCoins(int32_t coins) {
    Store().SetInt(kAllCoins, coins);
    Util::Raise<IOnCoinsUpdate>([=](IOnCoinsUpdate& l) { l.OnCoinsUpdate(coins); });
}

int32_t PrefsManager::GetPlayerGCoins() {
    return Store().GetInt(kAllGCoins, 0);
}

void PrefsManager::IncreasePlayerGCoins(int32_t delta) {
    // A separate balance with its own key and listeners; the coin listeners hear nothing of it.
    Store().SetInt(kAllGCoins, GetPlayerGCoins() + delta);
    Util::Raise<IOnGCoinsUpdate>([](IOnGCoinsUpdate& l) { l.OnGCoinsUpdate(GetPlayerGCoins()); });
}

void PrefsManager::SavePlayerGCoins(int32_t gcoins) {
    Store().SetInt(kAllGCoins, gcoins);
    Util::Raise<IOnGCoinsUpdate>([=](IOnGCoinsUpdate& l) { l.OnGCoinsUpdate(gcoins); });
}

int32_t PrefsManager::GetPlayerScore() {
    return Store().GetInt(kPlayerScore, 0);
}
void PrefsManager::IncreasePlayerScore(int32_t delta) {
    // No listener is told, so a view showing the score has to read it again.
    Store().SetInt(kPlayerScore, GetPlayerScore() + delta);
}

void PrefsManager::TrySetInstallTime() {
    // Keeps the time of the first run; later runs leave it alone.
    if (Store().HasKey(kInstallTime)) return;
    // Local time, in the same format GetInstallTime parses. Changing that format makes times
    // already stored unreadable.
    Store().SetString(kInstallTime,
                      engine::WallClock::Format(engine::WallClock::LocalNow(), kInstallTimeFormat));
}

std::optional<engine::DateTime> PrefsManager::GetInstallTime() {
    if (!Store().HasKey(kInstallTime)) return std::nullopt;
    std::string text = Store().GetString(kInstallTime);
    auto parsed = engine::WallClock::ParseExact(text, kInstallTimeFormat);
    // A missing key and unreadable text both give no value, but only the second is logged. The
    // text stays stored, and TrySetInstallTime will not replace it because the key exists.
    if (!parsed)
        engine::LogError("stored install time \"" + text + "\" is not " + kInstallTimeFormat + "; ignored");
    return parsed;
}

void PrefsManager::SetInstallVersion() {
    // Records the version first installed: a store holding 1 keeps it after installVersion is
    // raised to 2.
    if (!Store().HasKey(kInstallVersion)) Store().SetInt(kInstallVersion, AbTestManager::installVersion);
}

void PrefsManager::TrySetAlreadySeeMainMenu() {
    if (!Store().HasKey(kAlreadySeeMainMenu)) Store().SetBool(kAlreadySeeMainMenu, true);
}
bool PrefsManager::IsAlreadySeeMainMenu() {
    return Store().GetBool(kAlreadySeeMainMenu, false);
}
bool PrefsManager::IsPolicyAccepted() {
    return Store().GetBool(kPolicyAccepted, false);
}
void PrefsManager::SetPolicyAccepted() {
    Store().SetBool(kPolicyAccepted, true);
}

bool PrefsManager::GetSettingSound() {
    // Like the other settings, the default is returned without being stored, so changing it here
    // affects everyone who has never saved this setting.
    return Store().GetBool(kSettingsSound, true);
}
void PrefsManager::SaveSettingSound(bool enabled) {
    Store().SetBool(kSettingsSound, enabled);
}
bool PrefsManager::GetSettingVibro() {
    return Store().GetBool(kSettingsVibro, true);
}
void PrefsManager::SaveSettingVibro(bool enabled) {
    Store().SetBool(kSettingsVibro, enabled);
}
float PrefsManager::GetSettingSensitivity() {
    return Store().GetFloat(kSettingsSens, 0.5f);
}
void PrefsManager::SaveSettingSensitivity(float sensitivity) {
    Store().SetFloat(kSettingsSens, sensitivity);
}
int32_t PrefsManager::GetSettingGraphics() {
    // The variant is stored as its number, so renumbering GraphicsVariant would change the meaning
    // of saved settings.
    return Store().GetInt(kSettingsGraphics, static_cast<int32_t>(GraphicsVariant::High));
}
void PrefsManager::SaveSettingGraphics(int32_t graphics) {
    Store().SetInt(kSettingsGraphics, graphics);
}
bool PrefsManager::GetSettingNonButtonJoystick() {
    return Store().GetBool(kSettingsNonButtonJoysticks, true);
}
void PrefsManager::SaveSettingNonButtonJoystick(bool enabled) {
    Store().SetBool(kSettingsNonButtonJoysticks, enabled);
}

}  // namespace kestrel
