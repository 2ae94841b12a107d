/*
 * Counts the sounds that firing, reloading and the knife send to the scene's ShotSoundManager, and
 * steps a sniper scope through its zoom states. The play count is cumulative, so the tests compare
 * it with a value read beforehand.
 */
#include <gtest/gtest.h>

#include "content/gen/audio/ClipNames.h"
#include "content/gen/audio/GeneratedClips.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/hud/scope/SniperScopeManager.h"
#include "tests/game/combat/CombatScene.h"

namespace kestrel::test {
namespace {

class SoundAndScopeTest : public CombatScene {
protected:
    void SetUp() override {
        // Registration comes before the scene is set up, so that the clip names are known once
        // weapons are built.
        content::RegisterGeneratedClips();  // once per process; the weapon templates look clips up by name
        CombatScene::SetUp();
    }
};

TEST_F(SoundAndScopeTest, ShotsReloadsAndTheKnifeAreHeardThroughTheSceneSoundManager) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    auto* sounds = ShotSoundManager::get();
    ASSERT_TRUE(sounds);
    int before = sounds->PlayedCount();
    Tap("Fire");
    EXPECT_EQ(sounds->PlayedCount(), before + 1);
    Tap("Reload");
    EXPECT_EQ(sounds->PlayedCount(), before + 2);
    // Gives the reload time to finish before the knife is used.
    StepSeconds(3.f);
    Tap("Knife");
    EXPECT_EQ(sounds->PlayedCount(), before + 3);
    SettingsData::Get().sound = false;
    Tap("Fire");
    // The count covers sounds actually played, not requests, so a muted shot leaves it unchanged.
    EXPECT_EQ(sounds->PlayedCount(), before + 3) << "the sound setting silences them";
}

TEST_F(SoundAndScopeTest, AnUnknownSoundNameIsLoggedAndPlaysNothing) {
    ASSERT_TRUE(Spawn());
    engine::LogCapture log;
    auto* sounds = ShotSoundManager::get();
    int before = sounds->PlayedCount();
    // An unknown name is reported in the log and skipped; the bomb sound afterwards shows that the
    // manager still plays.
    sounds->MakeSound("no_such_clip", {0, 0, 0}, 1);
    EXPECT_TRUE(log.Contains("NO AUDIO FOR no_such_clip"));
    EXPECT_EQ(sounds->PlayedCount(), before);
    sounds->MakeBombBangSound({0, 0, 0});
    EXPECT_EQ(sounds->PlayedCount(), before + 1);
}

TEST_F(SoundAndScopeTest, TheScopeButtonCyclesZoomAndSensitivity) {
    ASSERT_TRUE(Spawn());
    auto* holder = engine::GameObject::Create("scope");
    auto* overlay = engine::GameObject::Create("overlay");
    auto* scope = holder->AddComponent<SniperScopeManager>();
    // The manager shows and hides this object with the scope, so it is assigned before the first
    // frame.
    scope->sniperScope.Reset(overlay);
    StepFrames(1);
    struct Case {
        int state;
        float fov, sensitivity;
    } cycle[] = {{1, 30, 1.9f}, {2, 14, 2.7f}, {0, 60, 1.f}};
    // Three presses go round once: 60 degrees narrows to 30, then to 14, and returns to 60 with
    // the overlay hidden. The sensitivity changes along with the zoom.
    for (const Case& c : cycle) {
        scope->ChangeScopeState();
        EXPECT_EQ(scope->scopeState, c.state);
        EXPECT_EQ(scope->IsScoping(), c.state != 0);
        EXPECT_EQ(overlay->ActiveSelf(), c.state != 0);
        EXPECT_FLOAT_EQ(character->GetCameraWorld()->FieldOfView(), c.fov);
        EXPECT_FLOAT_EQ(scope->GetJoystickSensitivity(), c.sensitivity);
    }
    // With an argument the state is set directly, here to the stronger zoom, without cycling.
    scope->ChangeScopeState(2);
    scope->SetButtonVisible(false);
    EXPECT_EQ(scope->scopeState, 0) << "hiding the button ends scoping";
}

}  // namespace
}  // namespace kestrel::test
