/*
 * Sets up a match whose interface has a shop, and offers short accessors and tap helpers for it.
 * SetUp wraps the interface template before a match is started; OpenShop then starts the match,
 * shows the shop and waits until it can be tapped. The accessors look up the live shop and player
 * at each call and hold no pointers between calls, so most of them need a running match.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Text.h"
#include "game/catalogue/WeaponIds.h"
#include "game/combat/body/Character.h"
#include "game/combat/weapons/Inventory.h"
#include "game/foundation/Util.h"
#include "game/hud/shop/GameShopButton.h"
#include "game/hud/shop/GameShopScreensManager.h"
#include "game/hud/shop/GameShopSlot.h"
#include "game/hud/shop/ShopTemplates.h"
#include "game/match/UiSpawner.h"
#include "game/progression/statistics/StatsManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {

// A real classic match on desert_2 whose interface carries the shop. Taps go through the event
// system at the centre of the tapped object, on a phone-sized screen.
class ShopFixture : public MatchSceneTest {
protected:
    // The base set-up must run first because AddShopTo works on its engine. The template has to be
    // wrapped before the match is started, as OpenShop does later.
    void SetUp() override {
        MatchSceneTest::SetUp();
        engine::Canvas::SetScreenSize(1334, 750);
        AddShopTo(UiSpawner::kNormalUi);
    }
    void TearDown() override {
        MatchSceneTest::TearDown();
    }

    // The interface builder may not place the shop yet; then the test adds it where it belongs.
    void AddShopTo(const char* interfaceTemplate) {
        auto& resources = engine->GetResources();
        const engine::TemplateBuilder* original = resources.FindTemplate(interfaceTemplate);
        // An unknown template name changes nothing here; a test that needs the shop then fails
        // when it looks for it.
        if (!original) return;
        // The builder is captured by value: the new one is registered under the same name, so the
        // pointer to the old entry can't be relied on afterwards. Running the original first lets
        // the check see a shop it already placed, which avoids a second one.
        resources.RegisterTemplate(interfaceTemplate, [build = *original](engine::GameObject& root) {
            build(root);
            if (!root.GetComponentInChildren<GameShopButton>(true)) BuildGameShop(root);
        });
    }

    GameShopScreensManager* Shop() const { return GameShopScreensManager::get(); }
    GameShopButton* ShopButton() const { return engine->FindObjectOfType<GameShopButton>(true); }
    // The index is checked by at(), so a -1 from SlotOf fails there instead of reading outside the
    // grid.
    GameShopSlot* Slot(int i) const { return Shop()->gridItems.at(i).Get(); }
    // A reference to the live data, so tests can set coins or armor directly. The player must
    // exist.
    PlayerData& Me() const { return *Player()->playerData; }
    // Null when the player's inventory is of another type.
    Inventory* MyInventory() const { return dynamic_cast<Inventory*>(Player()->GetInventory()); }
    std::string CoinsText() const { return Shop()->coinsText->GetText(); }

    // A press and a release of pointer 0 at one point make a tap. The centre is computed at the
    // moment of the call, so a moving object should settle first. The assertion leaves only this
    // helper; the calling test carries on.
    void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        engine::Vector2 centre = target->GetComponent<engine::RectTransform>()->WorldRect().Center();
        auto& events = engine::EventSystem::Get();
        events.PointerDown(0, centre);
        events.PointerUp(0, centre);
    }
    void TapSlot(int i) { Tap(Slot(i)->GetGameObject()); }
    void TapTab(const char* caption) { Tap(Util::GetChildWithName(Shop()->shopLayout.Get(), caption)); }
    void TapBack() { Tap(Util::GetChildWithName(Shop()->shopLayout.Get(), "Back")); }

    // The index of a weapon in a category's slots.
    int SlotOf(WeaponType type, const std::string& id) const {
        const auto& list = Shop()->GetListByType(type);
        for (int i = 0; i < static_cast<int>(list.size()); ++i)
            if (list[i]->id == id) return i;
        // ADD_FAILURE is used because gtest's ASSERT macros can't be used in a function that
        // returns a value.
        ADD_FAILURE() << id << " is not in its category";
        return -1;
    }

    void OpenShop() {
        StartMatch();
        ASSERT_NE(Shop(), nullptr);
        Shop()->SetWeaponShopVisible(true);
        // Lets the opening finish before the first tap.
        StepSeconds(0.7f);
    }

    // The weapon ids with a WeaponBought count, in catalogue order.
    static std::vector<std::string> BoughtStatistic() {
        std::vector<std::string> ids;
        // Repeats an id as often as it was bought: two purchases of rifle1 give {"rifle1",
        // "rifle1"}, and a count of zero adds nothing.
        for (const std::string& id : WeaponIds::ids)
            for (int n = StatsManager::GetOverallStat(StatEnum::WeaponBought, id); n > 0; --n) ids.push_back(id);
        return ids;
    }
};

}  // namespace kestrel::test
