#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/EventSystem.h"
#include "game/combat/body/Character.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/PlayerData.h"
#include "game/hud/controls/ControlsTemplates.h"
#include "game/hud/controls/ScreenHelper.h"
#include "game/match/LoadingManager.h"
#include "game/match/UiSpawner.h"
#include "game/profile/SettingsData.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {

// A real offline match whose game interface is the touch controls alone, played with a free
// cursor (so the controller polls the controls) on a 667 x 375 screen (one pixel per canvas unit).
// Fingers are injected one event at a time through the event system.
class ControlsSceneTest : public MatchSceneTest {
protected:
    static constexpr int kScreenWidth = 667;
    static constexpr int kScreenHeight = 375;

    void SetUp() override {
        MatchSceneTest::SetUp();
        Character::SetDesktopInput(false);
        engine::UiSystem::Get().SetScreenSize(kScreenWidth, kScreenHeight);
        ScreenHelper::Forget();
        SettingsData::Get().initialized = true;
        SettingsData::Get().sens = 1.5f;
        auto controlsOnly = [](engine::GameObject& root) {
            auto* rect = root.AddComponent<engine::RectTransform>();
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetSizeDelta({0, 0});
            BuildTouchControls(root);
        };
        engine->GetResources().RegisterTemplate(UiSpawner::kNormalUi, controlsOnly);
        engine->GetResources().RegisterTemplate(UiSpawner::kGunGameUi, controlsOnly);
    }

    void TearDown() override {
        Character::SetDesktopInput(true);
        ScreenHelper::Forget();
        MatchSceneTest::TearDown();
    }

    // The match with the controls on screen, once the loading overlay has faded and lets touches
    // through.
    void Start(Team team = Team::CT) {
        // A desktop player who has clicked into the view before.
        Character::SetCursorChoice(true);
        StartMatch(team);
        StepSeconds(LoadingManager::kFadeOut + 0.1f);
        ASSERT_NE(Player(), nullptr);
        ASSERT_EQ(Player()->IsCursorLocked(), Character::DesktopInput());
    }

    // The interface spawned again (a new control set for the current GameInfo).
    void RespawnInterface() {
        UiSpawner::get()->SpawnGameUi();
        StepFrames(2);
    }

    template <class T>
    T* Find() const {
        return engine->FindObjectOfType<T>();
    }
    // The middle of T's control in screen pixels.
    template <class T>
    engine::Vector2 CentreOf() const {
        T* control = Find<T>();
        EXPECT_NE(control, nullptr);
        return control ? control->template GetComponent<engine::RectTransform>()->WorldRect().Center()
                       : engine::Vector2(0);
    }

    engine::EventSystem& Fingers() const { return engine::EventSystem::Get(); }
    void Down(int finger, engine::Vector2 at) { Fingers().PointerDown(finger, at); }
    void Move(int finger, engine::Vector2 to) { Fingers().PointerMove(finger, to); }
    void Up(int finger, engine::Vector2 at) { Fingers().PointerUp(finger, at); }
    void TapAt(engine::Vector2 at, int finger = 0) {
        Down(finger, at);
        Up(finger, at);
    }
    template <class T>
    void TapOn(int finger = 0) {
        TapAt(CentreOf<T>(), finger);
    }

    Inventory* PlayerInventory() const { return dynamic_cast<Inventory*>(Player()->GetInventory()); }
    Weapon* Equipped() const { return dynamic_cast<Weapon*>(Player()->GetEquippedWeapon()); }
    int Shots() const { return Player()->playerData->shots; }
    // Gives the player `weaponId` and waits until it is in hand.
    void GiveAndEquip(const std::string& weaponId) {
        PlayerInventory()->AddWeapon(WeaponsHolder::GetWeaponById(weaponId), true, true);
        StepSeconds(1.5f);
        ASSERT_NE(Equipped(), nullptr);
        ASSERT_EQ(Equipped()->weaponInfo->id, weaponId);
    }
};

}  // namespace kestrel::test
