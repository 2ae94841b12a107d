/*
 * Moves a visit to the collection screens forward by at most one gesture per call. ActOnMenu walks
 * step through cases, purchase, market and painting; the other Act methods work the scenes its
 * taps lead to and leave flags that ActOnMenu reads once the menu is back. Begin has to run before
 * a visit, and a true result means a gesture was asked of the finger. The picture callback runs
 * before each gesture, so it sees the screen as it was.
 */
#include "game/autopilot/menu/MetaVisit.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/text/Text.h"

namespace kestrel {

using engine::GameObject;

// marketSeen and wonSprays keep their values: the market is looked through once per object, and
// sprays won earlier still count in a later visit.
void MetaVisit::Begin() {
    step = Step::OpenCases;
    paint = Paint::Weapon;
    bought = false;
    boxTapped = false;
}

// On false neither the picture nor the finger was used, so callers can chain several names with
// ||.
bool MetaVisit::Tap(ScreenFinger& finger, std::string_view name, const Picture& picture) {
    GameObject* go = finger.FindTappable(name);
    if (!go) return false;
    picture(name);
    finger.Tap(*go);
    return true;
}

// Reads the text of the pill's direct child named "Value". A missing pill, child or text gives 0,
// which is too little for a purchase.
int MetaVisit::WalletValue(std::string_view pill) {
    GameObject* value = nullptr;
    if (GameObject* go = ScreenFinger::FindActive(pill))
        for (engine::Transform* child : go->GetTransform()->Children())
            if (child->GetGameObject()->Name() == "Value") value = child->GetGameObject();
    auto* text = value ? value->GetComponent<engine::Text>() : nullptr;
    return text ? std::atoi(text->GetText().c_str()) : 0;
}

bool MetaVisit::ActOnMenu(ScreenFinger& finger, const Picture& picture) {
    // Decisions wait for the main screen to take touches.
    if (!finger.FindTappable("MenuTapDetector")) return false;
    // These are separate ifs, not a chain of else: a step with nothing to tap falls through to the
    // next one in the same call. After a tap the step stays, so it is tried again when the menu
    // returns.
    if (step == Step::OpenCases) {
        if (Tap(finger, "DailyCaseOpenButton", picture)) return true;
        // Still fading in.
        if (ScreenFinger::FindActive("DailyCaseOpenButton")) return false;
        step = Step::BuyCase;
    }
    if (step == Step::BuyCase) {
        // The step must still be BuyCase when the shop opens, because ActOnShopMenu reads it
        // there. A wallet of 15000 is enough, 14999 is not.
        if (!bought && WalletValue("Coins") >= kCommonCasePrice && Tap(finger, "ShopButton", picture)) return true;
        step = Step::Market;
    }
    if (step == Step::Market) {
        if (!marketSeen && Tap(finger, "ShopButton", picture)) return true;
        step = Step::Paint;
    }
    if (step == Step::Paint) {
        // ActOnPaintShop leaves paint at Leave, which stops the menu from entering the paint shop
        // twice in one visit.
        if (wonSprays && paint != Paint::Leave && Tap(finger, "PaintButton", picture)) return true;
        step = Step::Done;
        engine::Log("menu pilot: collection visited; " + std::to_string(casesOpened) + " cases opened, " +
                    std::to_string(spraysApplied) + " sprays applied");
    }
    return false;
}

bool MetaVisit::ActOnCases(ScreenFinger& finger, const Picture& picture) {
    if (GameObject* go = finger.FindTappable("CaseContinueButton")) {
        picture("CaseContinueButton");
        finger.Tap(*go);
        // A case counts here, when its prize is tapped away, not when the box is tapped.
        ++casesOpened;
        wonSprays = true;
        boxTapped = false;
        return true;
    }
    if (boxTapped) return false;  // the prize is on its way
    // A streak's case: the rare box, which holds more.
    if (Tap(finger, "CaseOpenButton", picture) || Tap(finger, "RareCaseButton", picture)) {
        boxTapped = true;
        return true;
    }
    return false;
}

bool MetaVisit::ActOnShopMenu(ScreenFinger& finger, const Picture& picture) {
    if (step == Step::BuyCase && !bought) {
        // The buy button goes first; the cases button is tapped only while the buy button cannot
        // be reached.
        if (Tap(finger, "BuyCommonCaseButton", picture)) {
            bought = true;
            return true;
        }
        return Tap(finger, "ShopCasesButton", picture);
    }
    if (step == Step::Market && !marketSeen) return Tap(finger, "ShopSpraysButton", picture);
    return Tap(finger, "CloseButton", picture);
}

bool MetaVisit::ActOnMarket(ScreenFinger& finger, const Picture& picture) {
    // A look down the list, then back.
    if (!marketSeen) {
        GameObject* list = finger.FindTappable("MarketScroll");
        if (!list) return false;
        const engine::Rect view = ScreenFinger::ScreenRect(*list);
        picture("MarketScroll");
        // The drag starts 0.3 of the height off the centre and ends as far on the other side, so
        // it stays within the list. A height of 500 gives an offset of 150 and a travel of 300, or
        // 25 per frame.
        finger.Drag(view.Center() - engine::Vector2(0, view.height * 0.3f), {0, view.height * 0.6f}, 12);
        marketSeen = true;
        return true;
    }
    return Tap(finger, "CloseButton", picture);
}

// paint moves on only after its tap went through, so a button that is not reachable yet is tried
// again on the next call.
bool MetaVisit::ActOnPaintShop(ScreenFinger& finger, const Picture& picture) {
    switch (paint) {
        case Paint::Weapon:
            if (!Tap(finger, std::string("PaintWeapon_") + kPaintedWeapon, picture)) return false;
            paint = Paint::Detail;
            return true;
        case Paint::Detail:
            if (!Tap(finger, "PaintDetail_0", picture)) return false;
            paint = Paint::Spray;
            return true;
        case Paint::Spray:
            if (GameObject* spray = finger.FindTappableStartingWith("PaintSpray_")) {
                picture(spray->Name());
                finger.Tap(*spray);
                paint = Paint::Confirm;
                return true;
            }
            // Nothing owned after all: back out.
            if (ScreenFinger::FindActive("NoSpraysLayout")) paint = Paint::Leave;
            return false;
        case Paint::Confirm:
            if (!Tap(finger, "PaintConfirmButton", picture)) return false;
            ++spraysApplied;
            paint = Paint::Leave;
            return true;
        case Paint::Leave:
            return Tap(finger, "CloseButton", picture);
    }
    return false;
}

}  // namespace kestrel
