/*
 * Turns the game's named moments into events and profile attributes for one installed sink. The
 * sink pointer and the consent flag live in the current game context; event methods build a name
 * and parameters and go through LogEvent, while counters and attribute updates go through Util.
 * Both paths ask Consented first, so a call before Init or without a sink is dropped, not queued.
 * Some methods do both, sending an event and raising a counter. Event names and keys are plain
 * strings, so changing one starts a new series in the reports.
 */
#include "game/services/Analytics.h"

#include "game/foundation/GameContext.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/Util.h"
#include "game/profile/PrefsManager.h"

namespace kestrel {

namespace {
// Belongs to a game context, not to the process: a new context starts with no sink and no consent.
struct AnalyticsState {
    IAnalyticsSink* sink = nullptr;
    bool initPassed = false;
};
// Looks the state up on every call, so it follows the current context.
AnalyticsState& State() {
    return GameContext::Get().Part<AnalyticsState>();
}
// The sink once consent is given; none before, so nothing leaves the device without it.
IAnalyticsSink* Consented() {
    AnalyticsState& state = State();
    return state.initPassed ? state.sink : nullptr;
}
// One counter for shares from the stats, the results and the weapon details; each caller logs its
// own event as well, so the places can still be told apart.
void SharingCounter() {
    if (IAnalyticsSink* sink = Consented()) Util::IncreaseAttribute(*sink, "sharing_count", 1);
}
// Reads GameInfo at the moment of the call, so events built with it describe the match set there
// now.
AnalyticsParams MatchParams() {
    const GameInfo& game = GameInfo::Get();
    return {{"Mode", game.gameMode}, {"Map", game.map}, {"Online", game.isMp}};
}
}  // namespace

void Analytics::SetSink(IAnalyticsSink* sink) {
    State().sink = sink;
}
IAnalyticsSink* Analytics::Sink() {
    return State().sink;
}

// Takes effect once per context. The flag is set before LogAppLaunch, because LogEvent drops
// events until it is.
void Analytics::Init() {
    if (State().initPassed) return;
    State().initPassed = true;
    LogAppLaunch();
}
bool Analytics::IsInitPassed() {
    return State().initPassed;
}

// The empty braces pick the overload with parameters, so both forms share one consent check.
void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}
void Analytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    if (IAnalyticsSink* sink = Consented()) sink->SendEvent(name, params);
}
void Analytics::Flush() {
    if (IAnalyticsSink* sink = Consented()) sink->Flush();
}

void Analytics::LogAppLaunch() { LogEvent("App launch"); }
void Analytics::LogMenuUseSpraysCardClicked() { LogEvent("Main menu/Use sprays card clicked"); }
void Analytics::LogMenuNewUserOfferCardClicked() { LogEvent("Main menu/New user offer card clicked"); }
void Analytics::LogMenuNicknameSetup() { LogEvent("Main menu/Nickname setup"); }
void Analytics::LogMenuNicknameSetupConfirm() { LogEvent("Main menu/Nickname setup/Confirm"); }
void Analytics::LogMenuSingleOrMulti() { LogEvent("Main menu/Single or multi"); }
void Analytics::LogSingleOrMultiChosen(bool multi) {
    LogEvent("Main menu/Choose online or not", {{"Online", multi}});
}
// Sends the team's name as text, while the room, start and result events pass the enum value,
// which the file sink writes as a number.
void Analytics::LogTeamChosen(Team team) {
    LogEvent("Main menu/Choose team", {{"Team", std::string(ToString(team))}});
}
// The flag is taken from GameInfo, so the choice between online and bots has to be stored there
// first.
void Analytics::LogMainMenuMaps() {
    LogEvent("Main menu/Maps", {{"multiplayer", GameInfo::Get().isMp}});
}
void Analytics::LogMainMenuMultiplayerCreateRoomSuccess(GameMode gameMode, Map map, int32_t playersCount) {
    LogEvent("Main menu/Create room/Success", {{"Mode", gameMode}, {"Map", map}, {"Players count", playersCount}});
}
void Analytics::LogMainMenuMultiplayerRoomJoined(GameMode gameMode, Map map, int32_t playersCount, Team team) {
    LogEvent("Main menu/Room",
             {{"Mode", gameMode}, {"Map", map}, {"Players count", playersCount}, {"Team", team}});
}
void Analytics::LogMainMenuMultiplayerRoomStartGame() { LogEvent("Main menu/Room/Game started"); }
void Analytics::LogMenuBottomBarShop() { LogEvent("Main menu/Bottom bar/Shop"); }
void Analytics::LogMenuBottomBarPaint() { LogEvent("Main menu/Bottom bar/Paint"); }
void Analytics::LogMenuBottomBarSettings() { LogEvent("Main menu/Bottom bar/Settings"); }
void Analytics::LogMenuBottomBarDiscord() { LogEvent("Main menu/Bottom bar/Discord"); }
void Analytics::LogMenuBottomBarStats() { LogEvent("Main menu/Bottom bar/Stats"); }
void Analytics::LogMenuStatsShare() {
    LogEvent("Main menu/Stats/Share");
    SharingCounter();
}
// All values come from the report, not from GameInfo.
void Analytics::LogGameStart(const GameStartReport& r) {
    LogEvent("Game/Start", {{"Online", r.multiplayer},
                            {"Mode", r.gameMode},
                            {"Map", r.map},
                            {"Team", r.team},
                            {"Players count", r.playersCount}});
}
void Analytics::LogBombPlanted() { LogEvent("Game/Bomb planted", MatchParams()); }
void Analytics::LogBombDefused() { LogEvent("Game/Bomb defused", MatchParams()); }
// Map and online flag come from the caller here, unlike in the bomb events, and the mode is
// carried by the event name.
void Analytics::LogGameClassicRoundEnd(int32_t completeRoundsCount, Map map, Team team, bool win, bool isMp) {
    LogEvent("Game/Classic/Round end",
             {{"Map", map}, {"Team", team}, {"Win", win}, {"Rounds count", completeRoundsCount}, {"Online", isMp}});
}
void Analytics::LogGameChatMessageSend() { LogEvent("Game/Chat/MessageSend"); }
void Analytics::LogGameResults(int32_t kills, int32_t deaths, Team team, GameMode gameMode, bool multiplayer,
                               int32_t playersCount, bool win) {
    LogEvent("Game/Result/", {{"Kills", kills},
                              {"Deaths", deaths},
                              {"Team", team},
                              {"Mode", gameMode},
                              {"Win", win},
                              {"Online", multiplayer},
                              {"Players count", playersCount}});
}
void Analytics::LogResultsContinue() { LogEvent("Game/Result/Continue"); }
void Analytics::LogResultsShop() { LogEvent("Game/Result/Shop"); }
void Analytics::LogResultsShare() {
    LogEvent("Game/Result/Share");
    SharingCounter();
}
void Analytics::LogResultsNewRank(const std::string& rank) {
    LogEvent("Game/Result/New rank", {{"Rank", rank}});
}
void Analytics::LogMainShopWeapons() { LogEvent("Shop/Weapons"); }
void Analytics::LogMainShopSprays() { LogEvent("Shop/Sprays"); }
void Analytics::LogMainShopSpraysBuy(const std::string& sprayName, int32_t price, bool isGCoins) {
    // Reads the stored balances, so the purchase has to be paid before this call for the profile
    // to show what is left.
    UpdatePlayerCoins();
    IncreaseBoughtSpraysCount();
    LogEvent("Shop/Sprays/Buy", {{"Spray", sprayName}, {"Price", price}, {"Is GCoins", isGCoins}});
}
void Analytics::LogMainShopSpraysSell(const std::string& sprayName, int32_t income, bool isGCoins) {
    // "IS GCoins" is the name the reports already use.
    LogEvent("Shop/Sprays/Sell", {{"Spray", sprayName}, {"Income", income}, {"IS GCoins", isGCoins}});
}
void Analytics::LogMainShopSpraysFindMy() { LogEvent("Shop/Sprays/Find my"); }
void Analytics::LogMainShopDetails(const std::string& weaponName) {
    LogEvent("Shop/Details", {{"Weapon", weaponName}});
}
void Analytics::LogMainShopDetailsShare(const std::string& weaponName) {
    LogEvent("Shop/Details/Share", {{"Weapon", weaponName}});
    SharingCounter();
}
void Analytics::LogMainShopChooseSpray(const std::string& weaponName, int32_t detailIndex) {
    LogEvent("Shop/Choose spray", {{"Weapon", weaponName}, {"Detail index", detailIndex}});
}
void Analytics::LogMainShopChooseSprayGoToShop() { LogEvent("Shop/Choose spray/Shop"); }
void Analytics::LogMainShopConfirm(const std::string& weaponName, int32_t detailIndex, const std::string& sprayName) {
    LogEvent("Shop/Confirm", {{"Weapon", weaponName}, {"Detail index", detailIndex}, {"Spray", sprayName}});
}
void Analytics::LogMainShopConfirmSuccess(const std::string& weaponName, int32_t detailIndex,
                                          const std::string& sprayName, double size, const std::string& position) {
    // The size argument is reported under the key Scale.
    LogEvent("Shop/Confirm/Success", {{"Weapon", weaponName},
                                      {"Detail index", detailIndex},
                                      {"Spray", sprayName},
                                      {"Scale", size},
                                      {"Position", position}});
}
void Analytics::LogCaseOpen(const std::string& rarity) {
    LogEvent("Cases/Open", {{"Rarity", rarity}});
    // The profile counter adds up opened cases over all rarities; only the event carries the
    // rarity.
    if (IAnalyticsSink* sink = Consented()) Util::IncreaseAttribute(*sink, "opened_cases", 1);
}
void Analytics::LogCaseBuy(const std::string& rarity) {
    LogEvent("Cases/Buy", {{"Rarity", rarity}});
}
void Analytics::LogDailyStreakComplete(int32_t streak) {
    LogEvent("DailyStreak/Complete", {{"Streak", streak}});
    // Counts completions, not days: a streak of 5 sends Streak 5 but raises the counter by 1.
    if (IAnalyticsSink* sink = Consented()) Util::IncreaseAttribute(*sink, "dailystreak_complete", 1);
}
void Analytics::LogAppReviewShown() { LogEvent("Rate popup/Shown"); }
void Analytics::LogAdInitSuccess() { LogEvent("Ads/Success init"); }
void Analytics::LogAdInitError(const std::string& message) { LogEvent("Ads/Failed init", {{"Message", message}}); }
void Analytics::LogAdLoaded(const std::string& adId) { LogEvent("Ads/Ad loaded", {{"Ad id", adId}}); }
void Analytics::LogAdShown(const std::string& adId) { LogEvent("Ads/Ad shown", {{"Ad id", adId}}); }
void Analytics::LogRewardedAdComplete(const std::string& adId) {
    LogEvent("Ads/Rewarded ad complete", {{"Ad id", adId}});
}
void Analytics::LogAdError(const std::string& adId, const std::string& message) {
    LogEvent("Ads/Error", {{"Message", message}, {"Ad id", adId}});
}

// Each match raises two counters: three online matches and two against bots add 3 to played_multi,
// 2 to played_bots and 5 to played. One consent check covers all the sink calls, and the flush
// asks the sink to write at once instead of leaving the counts to a later batch.
void Analytics::IncreasePlayedGamesCount(bool isMp) {
    IAnalyticsSink* sink = Consented();
    if (!sink) return;
    Util::IncreaseAttribute(*sink, isMp ? "played_multi" : "played_bots", 1);
    Util::IncreaseAttribute(*sink, "played", 1);
    sink->Flush();
}
void Analytics::IncreaseAppliedSpraysCount() {
    if (IAnalyticsSink* sink = Consented()) Util::IncreaseAttribute(*sink, "applied_sprays", 1);
}
// LogMainShopSpraysBuy calls this already; calling it again for the same purchase would count it
// twice.
void Analytics::IncreaseBoughtSpraysCount() {
    if (IAnalyticsSink* sink = Consented()) Util::IncreaseAttribute(*sink, "bought_sprays", 1);
}
void Analytics::IncreaseJoinedRoomsCount() {
    if (IAnalyticsSink* sink = Consented()) Util::IncreaseAttribute(*sink, "joined_rooms", 1);
}
// Sets the attribute from the stored nickname, so call it again after that changes.
void Analytics::UpdatePlayerNickname() {
    if (IAnalyticsSink* sink = Consented()) Util::SetStringAttribute(*sink, "nickname", PrefsManager::GetNickname());
}
// Sends absolute balances, not differences, so repeated calls do not distort them.
void Analytics::UpdatePlayerCoins() {
    IAnalyticsSink* sink = Consented();
    if (!sink) return;
    Util::SetNumberAttribute(*sink, "gcoins", PrefsManager::GetPlayerGCoins());
    Util::SetNumberAttribute(*sink, "coins", PrefsManager::GetPlayerCoins());
}
// Score is read from the stored preferences but rank is the argument, so store the new score first
// or the two will not match.
void Analytics::UpdatePlayerRankAttributes(int32_t rank) {
    IAnalyticsSink* sink = Consented();
    if (!sink) return;
    Util::SetNumberAttribute(*sink, "score", PrefsManager::GetPlayerScore());
    Util::SetNumberAttribute(*sink, "rank", rank);
}

}  // namespace kestrel
