/*
 * Drives a spawned character with injected input and checks how its actions start, shut each other
 * out and end. A test presses a button, steps frames, then reads the character's gates and flags,
 * the arms animator or the cameras. Actions normally end through events in their animation clips,
 * with timeouts as a fallback, so the stepped times are chosen to fall before or after those
 * moments. Table-driven tests rebuild the scene for every row, which replaces the character, the
 * inventory and the animator; pointers to them must be fetched again after each Spawn.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "game/combat/weapons/Scope.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/game/combat/TargetBody.h"

namespace kestrel::test {
namespace {

using engine::InputActionPhase;

class ActionsTest : public CombatScene {
protected:
    // Looks the animator up through the current character on every call, so lambdas stored in a
    // table before Spawn still reach the right one.
    engine::Animator& Arms() const { return *character->characterAnimator.Get(); }
    // The layer is found by name each time because equipping a weapon can install a different
    // controller.
    std::string ActionsState() const { return Arms().GetCurrentStateInfo(Arms().GetLayerIndex("Layer Actions")).name; }
    // Calls the handler directly instead of injecting a button. The gates change within the call,
    // which is why the "holstering" row needs no frame step.
    void Holster() { character->OnTryHolster(InputActionPhase::Performed); }
    void NextWeapon() { input->InjectVector2("NextWeapon", {0, 1}); }
};

TEST_F(ActionsTest, EachRunningActionClosesTheGatesItShould) {
    using Setup = std::function<void()>;
    // The rows below fill these flags by position, so a new gate must be added at the same place
    // in every row and in the expectations.
    struct Gates {
        bool fire, melee, inspect, grenade, reload, holster, change, aim;
    };
    struct Case {
        const char* name;
        const char* weapon;
        Setup setup;
        Gates open;
    } cases[] = {
        {"idle, one round spent", "rifle2", [] {}, {true, true, true, true, true, true, true, true}},
        {"holstering", "rifle2", [this] { Holster(); }, {false, false, false, false, true, true, false, false}},
        {"holstered", "rifle2",
         [this] {
             // Half a second lets the holster finish. That reopens the weapon change, which is
             // closed while holstering, but aiming stays shut.
             Holster();
             StepSeconds(0.5f);
         },
         {false, false, false, false, true, true, true, false}},
        {"meleeing", "rifle2", [this] { Tap("Knife"); }, {false, false, false, false, false, false, false, false}},
        {"throwing a grenade", "rifle2", [this] { Tap("Grenade"); },
         {false, false, false, false, false, false, false, false}},
        {"reloading", "rifle2", [this] { Tap("Reload"); }, {false, false, false, false, false, false, false, true}},
        {"reloading a sniper", "sniper3", [this] { Tap("Reload"); },
         {false, false, false, false, false, false, false, false}},
        {"bolting", "sniper1", [] {}, {false, false, false, false, false, false, false, true}},
        {"inspecting", "rifle2", [this] { Tap("Inspect"); }, {false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Rebuilds the scene so that nothing carries over from the previous row. The test
        // framework has already run SetUp once, so the first pass starts by tearing that scene
        // down, and the last scene is left for the framework.
        TearDown();
        SetUp();
        ASSERT_TRUE(Spawn({0, 0, 0}, c.weapon)) << c.name;
        // Without this the grenade gate would be shut for lack of grenades, which would hide
        // whether the action closed it.
        character->grenadesUnlimited = true;
        Tap("Fire");  // one round spent, so a reload is allowed; a sniper's shot starts its bolt
        // Lets the effects of the shot pass before the row's own action. The sniper1 row skips the
        // wait because the bolt is the state under test and would be over by then.
        if (std::string(c.weapon) != "sniper1") StepSeconds(1.2f);
        c.setup();
        EXPECT_EQ(character->CanPlayAnimationFire(), c.open.fire) << c.name;
        EXPECT_EQ(character->CanPlayAnimationMelee(), c.open.melee) << c.name;
        EXPECT_EQ(character->CanPlayAnimationInspect(), c.open.inspect) << c.name;
        EXPECT_EQ(character->CanPlayAnimationGrenadeThrow(), c.open.grenade) << c.name;
        EXPECT_EQ(character->CanPlayAnimationReload(), c.open.reload) << c.name;
        EXPECT_EQ(character->CanPlayAnimationHolster(), c.open.holster) << c.name;
        EXPECT_EQ(character->CanChangeWeapon(), c.open.change) << c.name;
        EXPECT_EQ(character->CanAim(), c.open.aim) << c.name;
    }
}

// Checks the gate and then the real button, so an input path that bypassed the gate would fail
// here.
TEST_F(ActionsTest, AFullMagazineThatCannotReloadWhenFullRefusesTheReload) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    ASSERT_TRUE(Equipped()->IsFull());
    EXPECT_FALSE(character->CanPlayAnimationReload());
    Tap("Reload");
    EXPECT_FALSE(character->IsReloading());
}

TEST_F(ActionsTest, AGrenadeThrowNeedsAGrenadeUnlessTheyAreUnlimited) {
    ASSERT_TRUE(Spawn());
    EXPECT_FALSE(character->CanPlayAnimationGrenadeThrow());
    // The gate reads the record directly: raising the count from 0 to 1 opens it without a frame
    // step.
    character->playerData->grenadesCount = 1;
    EXPECT_TRUE(character->CanPlayAnimationGrenadeThrow());
    Tap("Grenade");
    EXPECT_TRUE(character->IsThrowingGrenade());
    StepSeconds(1.4f);
    EXPECT_FALSE(character->IsThrowingGrenade()) << "the clip's end event";
}

TEST_F(ActionsTest, RunningIsRefusedWhileCrouchingAimingMovingBackOrFullySideways) {
    struct Case {
        const char* name;
        // The sideways row still pushes forward a little, {1, 0.2}; a full x alone is enough to
        // refuse running.
        engine::Vector2 stick;
        const char* held;
        bool runs;
    } cases[] = {
        {"forward", {0, 1}, nullptr, true},          {"back", {0, -1}, nullptr, false},
        {"fully sideways", {1, 0.2f}, nullptr, false}, {"aiming", {0, 1}, "Aim", false},
        {"crouching", {0, 1}, "Crouch", false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Spawn());
        // The blocking button goes down before Run, so the first stepped frame already sees both.
        if (c.held) Press(c.held);
        Stick(c.stick);
        Press("Run");
        StepFrames(2);
        EXPECT_EQ(character->IsRunning(), c.runs) << c.name;
    }
}

TEST_F(ActionsTest, ReloadsPlayTheStateOfTheirStyleAndRefillThroughTheClipsEvents) {
    struct Case {
        const char* weapon;
        // Rounds taken out before the reload. The rifle2 magazine holds 30, so 3 spent leaves 27
        // and plays "Reload", while 30 spent leaves none and plays "Reload Empty".
        int spent;
        const char* state;
    } cases[] = {{"rifle2", 3, "Reload"}, {"rifle2", 30, "Reload Empty"}, {"pistol1", 2, "Reload"}, {"heavy1", 3, "Reload Open"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Spawn({0, 0, 0}, c.weapon));
        // Leaves the tap as the one thing that can start a reload in the rows with an empty
        // magazine.
        Equipped()->automaticReloadOnEmpty = false;
        // A negative amount takes rounds out of the magazine without firing, so no shot timing
        // interferes.
        Equipped()->FillAmmunition(-c.spent);
        Tap("Reload");
        EXPECT_TRUE(character->IsReloading()) << c.weapon;
        EXPECT_EQ(ActionsState(), c.state) << c.weapon;
        // Long enough for the slowest row, heavy1, which loads its three shells one after another.
        StepSeconds(4.5f);
        EXPECT_FALSE(character->IsReloading()) << c.weapon;
        EXPECT_TRUE(Equipped()->IsFull()) << c.weapon;
        EXPECT_FALSE(Arms().GetBool("Reloading")) << c.weapon;
    }
}

TEST_F(ActionsTest, AShellByShellReloadInsertsOneShellAtATime) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "heavy1"));
    Equipped()->FillAmmunition(-3);
    Tap("Reload");
    // Read after the tap's own frame; from here every change in the count must be exactly one
    // shell.
    int last = Equipped()->GetAmmunitionCurrent(), steps = 0;
    // The frame limit ends the loop if the reload stalls, and the step count below then fails
    // instead of the test hanging.
    for (int frame = 0; frame < 240 && !Equipped()->IsFull(); ++frame) {
        StepFrames(1);
        int now = Equipped()->GetAmmunitionCurrent();
        if (now != last) {
            EXPECT_EQ(now, last + 1);
            ++steps;
        }
        last = now;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(Equipped()->IsFull());
}

TEST_F(ActionsTest, MissedEndEventsAreFreedByTheWatchdogsAfterTheLastShot) {
    struct Case {
        const char* weapon;
        bool reload;
        // Seconds counted from the last shot, not from the start of the reload.
        float clearsAfter;
    } cases[] = {{"rifle2", true, 5.f}, {"sniper1", false, 1.f}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Spawn({0, 0, 0}, c.weapon));
        Tap("Fire");
        // Switched off after the shot but before the reload. Both busy flags are up even so, which
        // shows that they do not depend on a clip playing.
        Arms().SetEnabled(false);  // no clip plays, so no end event arrives
        if (c.reload) Tap("Reload");
        auto busy = [&] { return c.reload ? character->IsReloading() : character->IsBolting(); };
        ASSERT_TRUE(busy()) << c.weapon;
        // Brackets the timeout: for rifle2 the reload is still running at about 4.9 s after the
        // shot and has been released at about 5.1 s.
        StepSeconds(c.clearsAfter - 0.1f);
        EXPECT_TRUE(busy()) << c.weapon;
        StepSeconds(0.2f);
        EXPECT_FALSE(busy()) << c.weapon;
    }
}

TEST_F(ActionsTest, SwitchingWeaponsHolstersFirstThenEquipsAndSwapsTheArmsController) {
    ASSERT_TRUE(Spawn());
    // Empties the record but not the hands: the pistol already built in the inventory stays, hence
    // the count of 2 once the rifle is added.
    character->playerData->weapons.clear();
    auto& inv = *static_cast<Inventory*>(character->GetInventory());
    inv.AddWeapon(WeaponsHolder::GetWeaponById("rifle2"), false, true);
    StepFrames(2);
    ASSERT_EQ(inv.GetWeaponsCount(), 2);
    // Adding a weapon does not equip it, so the switch below goes from index 0 to index 1.
    ASSERT_EQ(inv.GetEquippedIndex(), 0);

    NextWeapon();
    StepFrames(1);
    EXPECT_TRUE(character->IsHolstering());
    EXPECT_EQ(Equipped()->weaponInfo->id, "pistol1") << "the holster plays first";
    // Enough for the holster to end and the rifle to be equipped, but short enough that the
    // unholster state is still playing.
    StepSeconds(0.45f);
    EXPECT_EQ(Equipped()->weaponInfo->id, "rifle2");
    EXPECT_FALSE(character->IsHolstered());
    EXPECT_EQ(Arms().GetController()->name, "AC_FP_Arms__AR");
    EXPECT_TRUE(Arms().GetCurrentStateInfo(Arms().GetLayerIndex("Layer Holster")).IsName("Unholster"));
    EXPECT_FALSE(inv.weapons[0]->GetGameObject()->ActiveSelf()) << "the pistol is put away";
}

// With the hands already holstered there is nothing to wait for: the new weapon is equipped after
// one frame, where the test above needs almost half a second.
TEST_F(ActionsTest, AWeaponChangeWhileHolsteredSkipsTheHolsterWait) {
    ASSERT_TRUE(Spawn());
    auto& inv = *static_cast<Inventory*>(character->GetInventory());
    inv.AddWeapon(WeaponsHolder::GetWeaponById("smg1"), false, true);
    Holster();
    StepSeconds(0.5f);
    ASSERT_TRUE(character->IsHolstered());
    NextWeapon();
    StepFrames(1);
    EXPECT_EQ(Equipped()->weaponInfo->id, "smg1");
}

TEST_F(ActionsTest, EquipEndsEvenWhenTheHolsterClipNeverSignalsItsEnd) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"arms animator off", [this] { Arms().SetEnabled(false); }},
        {"holster clip without its end event",
         [this] {
             // Copies the controller and then the clip before removing the events. Copying the
             // controller alone would still share the clip, and clearing it would change the
             // loaded content for other users.
             auto copy = std::make_shared<engine::AnimatorController>(*Arms().GetController());
             auto& layer = copy->layers[copy->FindLayer("Layer Holster")];
             auto& holster = layer.states[layer.FindState("Holster")];
             auto clip = std::make_shared<engine::AnimationClip>(*holster.motion.clip);
             clip->events.clear();
             holster.motion.clip = clip;
             Arms().SetController(copy);
             // Equipping installs the weapon's controller: the new weapon's too.
             auto* rifle = dynamic_cast<Weapon*>(static_cast<Inventory*>(character->GetInventory())->weapons[1].Get());
             // Index 1 is the rifle added after the default pistol, so this change has to run
             // after AddWeapon.
             rifle->controller = copy;
         }},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Spawn());
        auto& inv = *static_cast<Inventory*>(character->GetInventory());
        inv.AddWeapon(WeaponsHolder::GetWeaponById("rifle1"), false, true);
        StepFrames(1);
        c.breakIt();
        NextWeapon();
        StepSeconds(1.f);
        EXPECT_EQ(Equipped()->weaponInfo->id, "rifle1") << c.name;
        EXPECT_FALSE(character->IsHolstering()) << c.name;
        // An open gate shows that the interrupted switch has left nothing behind that would block
        // the next one.
        EXPECT_TRUE(character->CanChangeWeapon()) << c.name;
    }
}

TEST_F(ActionsTest, TheKnifeDeals120AtOnceToABodyWithinTwoMetresOfTheViewCentre) {
    struct Case {
        float distance;
        size_t hits;
    } cases[] = {{1.5f, 1}, {2.6f, 0}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(Spawn());
        TargetBody* target = TargetBody::Create({0, 0, c.distance}, Team::T);
        StepFrames(1);
        // Press is used instead of Tap because Tap steps a frame: the hit must be recorded during
        // the button press itself.
        Press("Knife");
        ASSERT_EQ(target->Health().hits.size(), c.hits) << c.distance;
        if (c.hits) {
            EXPECT_EQ(target->Health().hits[0].damage, 120);
            EXPECT_FALSE(target->Health().hits[0].headshot);
        }
        Release("Knife");
        // The attack plays on a miss as well, so this is checked for both distances.
        EXPECT_TRUE(character->IsMeleeing());
        StepSeconds(0.8f);
        EXPECT_FALSE(character->IsMeleeing());
        EXPECT_FALSE(character->knife->ActiveSelf()) << "shown only during the attack";
    }
}

TEST_F(ActionsTest, AimingNarrowsBothViewsByTheScopeAndRunningWidensTheWorldView) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    auto* world = character->GetCameraWorld();
    auto* depth = character->GetCameraDepth();
    EXPECT_NEAR(world->FieldOfView(), 100, 0.01f);
    EXPECT_NEAR(depth->FieldOfView(), 55, 0.01f);
    Press("Aim");
    StepFrames(1);
    EXPECT_TRUE(character->IsAiming());
    EXPECT_TRUE(character->GetEquippedScope()->IsAimedThrough()) << "the scope hears the aim start";
    // The views ease towards their targets, so they are measured after a wait and with a wider
    // tolerance. The world view goes from 100 to 85 degrees and the depth view from 55 to 55 * 0.9
    // = 49.5.
    StepSeconds(2.f);
    EXPECT_NEAR(world->FieldOfView(), 85, 0.5f);
    EXPECT_NEAR(depth->FieldOfView(), 55 * 0.9f, 0.3f);
    Release("Aim");
    StepFrames(1);
    EXPECT_FALSE(character->GetEquippedScope()->IsAimedThrough());
    // Lets the world view return to 100 first, so that the 105 below comes from running alone.
    StepSeconds(2.f);
    Stick({0, 1});
    Press("Run");
    StepSeconds(1.f);
    EXPECT_NEAR(world->FieldOfView(), 105, 0.5f);
}

// Guards the update order inside a frame. Each part changes one input, steps a single frame and
// expects the effect to have reached the last reader; a reordering would delay it by a frame.
TEST_F(ActionsTest, OneFrameRunsGatesThenFireThenParametersThenTheViews) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle2"));
    Press("Aim");
    StepFrames(1);
    // The aim flag of this frame reached the scope, the damped parameter and both views in it.
    EXPECT_TRUE(character->GetEquippedScope()->IsAimedThrough());
    EXPECT_GT(character->GetAimingAlpha(), 0.f);
    EXPECT_LT(character->GetCameraWorld()->FieldOfView(), 100.f);
    EXPECT_TRUE(Arms().GetBool("Aim"));
    Release("Aim");
    StepSeconds(1.f);

    // A reload started by this frame's input closes the gate before the automatic fire looks.
    Equipped()->FillAmmunition(-5);
    Press("Fire");
    // Counted after the press, so a shot fired by the press itself does not matter; what counts is
    // that the stepped frame adds none.
    int shots = Shots();
    Press("Reload");
    StepFrames(1);
    EXPECT_EQ(Shots(), shots);
    Release("Fire");
    Release("Reload");

    // Holding fire with ammunition refuses running in the same frame.
    StepSeconds(3.f);
    Stick({0, 1});
    Press("Run");
    StepFrames(1);
    // Without proof that the character was running, the refusal below would show nothing.
    ASSERT_TRUE(character->IsRunning());
    Press("Fire");
    StepFrames(1);
    EXPECT_FALSE(character->IsRunning());
    EXPECT_FALSE(Arms().GetBool("Running"));
}

TEST_F(ActionsTest, ABodyWhoseWeaponCannotBeBuiltStillMovesAndIgnoresWeaponInput) {
    // Spawn is not used because it steps 1.5 s, and the default weapon has to be removed before
    // the first frame equips it.
    engine::GameObject* body = SpawnLocalPlayer({0, 0, 0}, 0);
    character = body->GetComponent<Character>();
    static_cast<Inventory*>(character->GetInventory())->defaultWeapon = nullptr;  // a broken record loads as none
    StepFrames(2);
    ASSERT_EQ(character->GetEquippedWeapon(), nullptr);
    // There is nothing to expect per action: the inputs must get through without a weapon, and the
    // walk afterwards shows that the body still updates.
    for (const char* action : {"Fire", "Reload", "Aim", "Inspect", "Knife", "Jump"}) Tap(action);
    NextWeapon();
    Stick({0, 1});
    StepSeconds(1.f);
    EXPECT_GT(Feet().z, 2.f);
}

TEST_F(ActionsTest, InspectPlaysUntilItsEndEvent) {
    ASSERT_TRUE(Spawn());
    Tap("Inspect");
    EXPECT_TRUE(character->IsInspecting());
    EXPECT_EQ(ActionsState(), "Inspect");
    StepSeconds(2.2f);
    EXPECT_FALSE(character->IsInspecting());
}

}  // namespace
}  // namespace kestrel::test
