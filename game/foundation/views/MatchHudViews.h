#pragma once
// Views of the match interface that the rules and the bodies refresh. The interface pieces
// implement them; with no interface in the scene (tests, between interface sets) a refresh does
// nothing.

#include <memory>

#include "game/catalogue/Team.h"
#include "game/foundation/Util.h"
#include "game/foundation/views/RegisteredView.h"

namespace kestrel {

struct PlayerData;
class WeaponInfo;

class ICoinsView : public RegisteredView<ICoinsView> {
public:
    virtual ~ICoinsView() = default;
    virtual void UpdateCoinsText() = 0;
};

class IHealthView : public RegisteredView<IHealthView> {
public:
    virtual ~IHealthView() = default;
    virtual void UpdateHealthText(int health) = 0;
};

class ITeamBalanceView : public RegisteredView<ITeamBalanceView> {
public:
    virtual ~ITeamBalanceView() = default;
    virtual void UpdateTeamBalance() = 0;
};

class IRoundEndView : public RegisteredView<IRoundEndView> {
public:
    virtual ~IRoundEndView() = default;
    virtual void UpdateRoundText(int blueWins, int redWins, int totalRoundsCount) = 0;
};

class ITeamWinView : public RegisteredView<ITeamWinView> {
public:
    virtual ~ITeamWinView() = default;
    virtual void ShowTeamWinText(Team winnerTeam) = 0;
};

class ILevelView : public RegisteredView<ILevelView> {
public:
    virtual ~ILevelView() = default;
    virtual void UpdateLevelText() = 0;
};

class INewLevelView : public RegisteredView<INewLevelView> {
public:
    virtual ~INewLevelView() = default;
    virtual void ShowNewLevelText() = 0;
};

// The pick-up button: shown with the weapon's picture while a drop is in reach, hidden for none.
class IPickUpWeaponView : public RegisteredView<IPickUpWeaponView> {
public:
    virtual ~IPickUpWeaponView() = default;
    virtual void ShowWeaponInReach(const std::shared_ptr<WeaponInfo>& weapon) = 0;
};

// The gun-game bar over the spectator view, taken down before the fresh interface of a new life.
class IGunGameTopBarView : public RegisteredView<IGunGameTopBarView> {
public:
    virtual ~IGunGameTopBarView() = default;
    virtual void RemoveTopBar() = 0;
};

// The red flash of the local player's hits.
class IDamageView : public RegisteredView<IDamageView> {
public:
    virtual ~IDamageView() = default;
    virtual void ShowDamage(int damage) = 0;
};

// The kill feed: one line per death.
class IKillFeedView : public RegisteredView<IKillFeedView> {
public:
    virtual ~IKillFeedView() = default;
    virtual void AddKillInfo(const PlayerData& killer, const PlayerData& killed, bool headshot) = 0;
};

// The gun-game standings, refilled from the roster while shown.
class IGunGameStandingsView : public RegisteredView<IGunGameStandingsView> {
public:
    virtual ~IGunGameStandingsView() = default;
    virtual void RefreshStandings() = 0;
};

// One call per refresh, fanned out to whatever implements the view.
struct MatchHud {
    static void UpdateCoinsText() {
        ICoinsView::Raise([](ICoinsView& v) { v.UpdateCoinsText(); });
    }
    static void UpdateHealthText(int health) {
        IHealthView::Raise([health](IHealthView& v) { v.UpdateHealthText(health); });
    }
    static void UpdateTeamBalance() {
        ITeamBalanceView::Raise([](ITeamBalanceView& v) { v.UpdateTeamBalance(); });
    }
    static void UpdateRoundText(int blueWins, int redWins, int total) {
        IRoundEndView::Raise([&](IRoundEndView& v) { v.UpdateRoundText(blueWins, redWins, total); });
    }
    static void ShowTeamWinText(Team winner) {
        ITeamWinView::Raise([winner](ITeamWinView& v) { v.ShowTeamWinText(winner); });
    }
    static void UpdateLevelText() {
        ILevelView::Raise([](ILevelView& v) { v.UpdateLevelText(); });
    }
    static void ShowNewLevelText() {
        INewLevelView::Raise([](INewLevelView& v) { v.ShowNewLevelText(); });
    }
    static void ShowWeaponInReach(const std::shared_ptr<WeaponInfo>& weapon) {
        IPickUpWeaponView::Raise([&](IPickUpWeaponView& v) { v.ShowWeaponInReach(weapon); });
    }
    static void ShowDamageEffect(int damage) {
        IDamageView::Raise([damage](IDamageView& v) { v.ShowDamage(damage); });
    }
    static void AddKillInfo(const PlayerData& killer, const PlayerData& killed, bool headshot) {
        IKillFeedView::Raise([&](IKillFeedView& v) { v.AddKillInfo(killer, killed, headshot); });
    }
    static void RefreshGunGameStandings() {
        IGunGameStandingsView::Raise([](IGunGameStandingsView& v) { v.RefreshStandings(); });
    }
    static void RemoveGunGameTopBars() {
        IGunGameTopBarView::Raise([](IGunGameTopBarView& v) { v.RemoveTopBar(); });
    }
};

}  // namespace kestrel
