#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/autopilot/menu/ScreenFinger.h"

namespace kestrel {

// The menu pilot's look at the collection between two matches, by taps as a player's: it opens
// the streak's cases, buys a case when the wallet shows enough, looks through the spray market
// once, and paints a won spray onto a detail of the weapon it starts the next match with.
class MetaVisit {
public:
    // What the pilot reads off the screen before a case purchase.
    static constexpr int kCommonCasePrice = 15000;
    static constexpr const char* kPaintedWeapon = "pistol1";

    using Picture = std::function<void(std::string_view what)>;

    // Back on the menu after a match: a new visit starts.
    void Begin();
    bool Active() const { return step != Step::Done; }
    // One step on the menu or a meta scene; true when it tapped. While the visit is active the
    // menu is its own.
    bool ActOnMenu(ScreenFinger& finger, const Picture& picture);
    bool ActOnCases(ScreenFinger& finger, const Picture& picture);
    bool ActOnShopMenu(ScreenFinger& finger, const Picture& picture);
    bool ActOnPaintShop(ScreenFinger& finger, const Picture& picture);
    bool ActOnMarket(ScreenFinger& finger, const Picture& picture);

    // Sprays came in (a new rank's reward): the next visit paints one.
    void NoteSpraysWon() { wonSprays = true; }
    int CasesOpened() const { return casesOpened; }
    int SpraysApplied() const { return spraysApplied; }

private:
    enum class Step { OpenCases, BuyCase, Market, Paint, Done };
    enum class Paint { Weapon, Detail, Spray, Confirm, Leave };
    bool Tap(ScreenFinger& finger, std::string_view name, const Picture& picture);
    static int WalletValue(std::string_view pill);

    Step step = Step::Done;
    Paint paint = Paint::Weapon;
    bool bought = false;
    bool boxTapped = false;
    bool wonSprays = false;
    bool marketSeen = false;
    int casesOpened = 0;
    int spraysApplied = 0;
};

}  // namespace kestrel
