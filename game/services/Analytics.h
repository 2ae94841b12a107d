/*
 * Declares static calls that can be made without holding an object. Setup is SetSink, then Init
 * once consent is given; from then on the Log methods send events, and the Increase and Update
 * methods change attributes of the player's profile. With the order reversed, the launch event
 * that Init sends finds no sink and is lost.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/services/AnalyticsParams.h"
#include "game/services/GameStartReport.h"
#include "game/services/IAnalyticsSink.h"

namespace kestrel {

// The game's one reporting entry point. Nothing reaches the sink before `Init`, which the menu
// calls only once the privacy policy is accepted; with no sink installed everything is dropped.
class Analytics {
public:
    // The pointer is kept, not owned: the sink has to outlive its use here or be replaced first,
    // with null to stop reporting.
    static void SetSink(IAnalyticsSink* sink);
    // Returns the installed sink even before consent, so sending through it directly would bypass
    // the check; null when none is set.
    static IAnalyticsSink* Sink();

    // Later calls do nothing, and no call takes consent back.
    static void Init();
    // Tells whether Init has run, not whether a sink is there.
    static bool IsInitPassed();
    static void LogEvent(const std::string& name);
    // Also serves events without a method of their own; the same consent check applies.
    static void LogEvent(const std::string& name, const AnalyticsParams& params);
    // Asks the sink to write what it holds; does nothing without consent or a sink.
    static void Flush();

    // Sent by Init; calling it elsewhere would report a second launch.
    static void LogAppLaunch();
    static void LogMenuUseSpraysCardClicked();
    static void LogMenuNewUserOfferCardClicked();
    static void LogMenuNicknameSetup();
    static void LogMenuNicknameSetupConfirm();
    static void LogMenuSingleOrMulti();
    static void LogSingleOrMultiChosen(bool multi);
    static void LogTeamChosen(Team team);
    static void LogMainMenuMaps();
    static void LogMainMenuMultiplayerCreateRoomSuccess(GameMode gameMode, Map map, int32_t playersCount);
    static void LogMainMenuMultiplayerRoomJoined(GameMode gameMode, Map map, int32_t playersCount, Team team);
    static void LogMainMenuMultiplayerRoomStartGame();
    static void LogMenuBottomBarShop();
    static void LogMenuBottomBarPaint();
    static void LogMenuBottomBarSettings();
    static void LogMenuBottomBarDiscord();
    static void LogMenuBottomBarStats();
    static void LogMenuStatsShare();
    static void LogGameStart(const GameStartReport& report);
    // Mode, map and online flag are added from GameInfo.
    static void LogBombPlanted();
    static void LogBombDefused();
    static void LogGameClassicRoundEnd(int32_t completeRoundsCount, Map map, Team team, bool win, bool isMp);
    static void LogGameChatMessageSend();
    static void LogGameResults(int32_t kills, int32_t deaths, Team team, GameMode gameMode, bool multiplayer,
                               int32_t playersCount, bool win);
    static void LogResultsContinue();
    static void LogResultsShop();
    static void LogResultsShare();
    static void LogResultsNewRank(const std::string& rank);
    static void LogMainShopWeapons();
    static void LogMainShopSprays();
    // Also updates the coin balances and the count of bought sprays in the profile.
    static void LogMainShopSpraysBuy(const std::string& sprayName, int32_t price, bool isGCoins);
    static void LogMainShopSpraysSell(const std::string& sprayName, int32_t income, bool isGCoins);
    static void LogMainShopSpraysFindMy();
    static void LogMainShopDetails(const std::string& weaponName);
    static void LogMainShopDetailsShare(const std::string& weaponName);
    static void LogMainShopChooseSpray(const std::string& weaponName, int32_t detailIndex);
    static void LogMainShopChooseSprayGoToShop();
    static void LogMainShopConfirm(const std::string& weaponName, int32_t detailIndex, const std::string& sprayName);
    static void LogMainShopConfirmSuccess(const std::string& weaponName, int32_t detailIndex,
                                          const std::string& sprayName, double size, const std::string& position);
    // The rarity's member name ("Common", "Rare", "Epic").
    static void LogCaseOpen(const std::string& rarity);
    static void LogCaseBuy(const std::string& rarity);
    static void LogDailyStreakComplete(int32_t streak);
    static void LogAppReviewShown();
    static void LogAdInitSuccess();
    static void LogAdInitError(const std::string& message);
    static void LogAdLoaded(const std::string& adId);
    static void LogAdShown(const std::string& adId);
    static void LogRewardedAdComplete(const std::string& adId);
    static void LogAdError(const std::string& adId, const std::string& message);

    // False counts the match as one against bots.
    static void IncreasePlayedGamesCount(bool isMp);
    static void IncreaseAppliedSpraysCount();
    static void IncreaseBoughtSpraysCount();
    static void IncreaseJoinedRoomsCount();
    static void UpdatePlayerNickname();
    static void UpdatePlayerCoins();
    // The rank level is the progression's, which sits above this library, so the caller hands it in.
    static void UpdatePlayerRankAttributes(int32_t rank);
};

}  // namespace kestrel
