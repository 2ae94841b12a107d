#pragma once
// Views of the match interface that the rules and the bodies refresh. The interface pieces
// implement them; with no interface in the scene (tests, between interface sets) a refresh does
// nothing.

#include <memory>

#include "game/foundation/Team.h"
#include "game/foundation/Util.h"

namespace kestrel {

class WeaponInfo;

class ICoinsView {
public:
    virtual ~ICoinsView() = default;
    virtual void UpdateCoinsText() = 0;
};

class IHealthView {
public:
    virtual ~IHealthView() = default;
    virtual void UpdateHealthText(int health) = 0;
};

class ITeamBalanceView {
public:
    virtual ~ITeamBalanceView() = default;
    virtual void UpdateTeamBalance() = 0;
};

class IRoundEndView {
public:
    virtual ~IRoundEndView() = default;
    virtual void UpdateRoundText(int blueWins, int redWins, int totalRoundsCount) = 0;
};

class ITeamWinView {
public:
    virtual ~ITeamWinView() = default;
    virtual void ShowTeamWinText(Team winnerTeam) = 0;
};

class ILevelView {
public:
    virtual ~ILevelView() = default;
    virtual void UpdateLevelText() = 0;
};

class INewLevelView {
public:
    virtual ~INewLevelView() = default;
    virtual void ShowNewLevelText() = 0;
};

// The pick-up button: shown with the weapon's picture while a drop is in reach, hidden for none.
class IPickUpWeaponView {
public:
    virtual ~IPickUpWeaponView() = default;
    virtual void ShowWeaponInReach(const std::shared_ptr<WeaponInfo>& weapon) = 0;
};

// One call per refresh, fanned out to whatever implements the view.
struct MatchHud {
    static void UpdateCoinsText() { Util::Raise<ICoinsView>([](ICoinsView& v) { v.UpdateCoinsText(); }); }
    static void UpdateHealthText(int health) {
        Util::Raise<IHealthView>([health](IHealthView& v) { v.UpdateHealthText(health); });
    }
    static void UpdateTeamBalance() {
        Util::Raise<ITeamBalanceView>([](ITeamBalanceView& v) { v.UpdateTeamBalance(); });
    }
    static void UpdateRoundText(int blueWins, int redWins, int total) {
        Util::Raise<IRoundEndView>([&](IRoundEndView& v) { v.UpdateRoundText(blueWins, redWins, total); });
    }
    static void ShowTeamWinText(Team winner) {
        Util::Raise<ITeamWinView>([winner](ITeamWinView& v) { v.ShowTeamWinText(winner); });
    }
    static void UpdateLevelText() { Util::Raise<ILevelView>([](ILevelView& v) { v.UpdateLevelText(); }); }
    static void ShowNewLevelText() { Util::Raise<INewLevelView>([](INewLevelView& v) { v.ShowNewLevelText(); }); }
    static void ShowWeaponInReach(const std::shared_ptr<WeaponInfo>& weapon) {
        Util::Raise<IPickUpWeaponView>([&](IPickUpWeaponView& v) { v.ShowWeaponInReach(weapon); });
    }
};

}  // namespace kestrel
