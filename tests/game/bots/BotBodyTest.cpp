/*
 * Checks a bot's weapon choice and animation names through static functions, then the body of a
 * spawned bot in a running match. The body tests take the first bot of a team, act on its agent,
 * inventory or animator, and compare the parts with each other. Raising a weapon takes two calls
 * in order: Equip swaps the weapon, then PlayAimPose picks the pose from that weapon's arms
 * controller.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/bots/Bot.h"
#include "game/bots/BotFootstepsManager.h"
#include "game/bots/BotTemplate.h"
#include "game/bots/CharacterSkinManager.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/match/classic/BotsClassicRoundManager.h"
#include "game/profile/SettingsData.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

TEST(BotWeapons, TheClassicChoiceWidensWithRoundsPlayed) {
    // The upper end is exclusive: before any round is played the choice is index 0, 1 or 2. From
    // the fourth round on the range stays at 7 to 13, which the row for seven rounds confirms.
    const struct {
        int rounds, from, to;
    } cases[] = {{0, 0, 3}, {1, 3, 8}, {2, 5, 10}, {3, 7, 12}, {4, 7, 14}, {7, 7, 14}};
    for (const auto& c : cases) {
        bool seenFrom = false, seenLast = false;
        // The draw is random, so both ends have to turn up to show that the range is not narrower
        // than stated. With at most seven values, 400 draws make missing one very unlikely if they
        // are evenly spread.
        for (int i = 0; i < 400; ++i) {
            int index = Bot::ClassicWeaponIndex(c.rounds);
            ASSERT_GE(index, c.from) << c.rounds;
            ASSERT_LT(index, c.to) << c.rounds;
            seenFrom |= index == c.from;
            seenLast |= index == c.to - 1;
        }
        EXPECT_TRUE(seenFrom && seenLast) << c.rounds;
    }
}

TEST(BotAnimation, FireStatePerWeaponClass) {
    // Heavy weapons and the Other type share the fire state of the rifles, so only four different
    // states are expected for six types.
    const struct {
        WeaponType type;
        std::string_view state;
    } cases[] = {
        {WeaponType::Pistols, "A_TP_CH_Handgun_Fire"},  {WeaponType::Heavy, "A_TP_CH_AR_Fire"},
        {WeaponType::Smgs, "A_TP_CH_SMG_01_Fire"},      {WeaponType::Rifles, "A_TP_CH_AR_Fire"},
        {WeaponType::Sniper, "A_TP_CH_Sniper_03_Fire"}, {WeaponType::Other, "A_TP_CH_AR_Fire"},
    };
    for (const auto& c : cases) EXPECT_EQ(Bot::FireStateName(c.type), c.state) << static_cast<int>(c.type);
}

TEST(BotAnimation, AimPoseIsNamedAfterTheArmsController) {
    EXPECT_EQ(Bot::AimPoseState("AC_FP_Arms__SMG_01"), "Upper body.A_TP_CH_SMG_01_Aim_Pose");
    // A name too short to carry a weapon part leaves the middle empty, hence the double
    // underscore, instead of reading past its end.
    EXPECT_EQ(Bot::AimPoseState("short"), "Upper body.A_TP_CH__Aim_Pose");
}

class BotBodyTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StartMatch(Team::CT);
    }
    // The match starts with the local player on CT, so entry 0 of that side is skipped. The cast
    // gives null for a body that is not a Bot.
    Bot* FirstBotOf(Team team) const {
        return dynamic_cast<Bot*>(Body(Side(team)[team == Team::CT ? 1 : 0]->actorId));
    }
    // Gives the first slot of that type, skipping empty slots, or -1 if there is none; callers
    // check this before equipping.
    static int IndexOf(const Inventory& inventory, WeaponType type) {
        for (int i = 0; i < inventory.GetWeaponsCount(); ++i)
            if (inventory.weapons[i] && inventory.weapons[i]->weaponInfo->type == type) return i;
        return -1;
    }
};

TEST_F(BotBodyTest, TheBodyCarriesTheThirdPersonAnimatorAndRig) {
    Bot* bot = FirstBotOf(Team::T);
    engine::Animator* animator = bot->characterAnimator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetController()->name, "AC_TP_Bot");
    // Each path the controller animates has to exist under the body, because a path without a
    // transform leaves its track with nothing to move.
    for (const auto& path : animator->GetController()->bindingPaths)
        EXPECT_NE(bot->GetTransform()->Find(path), nullptr) << path;
}

TEST_F(BotBodyTest, EquippingPlaysTheWeaponsAimPose) {
    Bot* bot = FirstBotOf(Team::T);
    auto* inventory = dynamic_cast<Inventory*>(bot->GetInventory());
    engine::Animator* animator = bot->characterAnimator.Get();
    ASSERT_TRUE(inventory && animator);
    int upperBody = animator->GetLayerIndex("Upper body");
    // Start already raised the first weapon.
    EXPECT_TRUE(animator->GetCurrentStateInfo(upperBody).IsName(
        Bot::AimPoseState(inventory->GetEquipped()->GetAnimatorController()->name)));
    const struct {
        WeaponType type;
        std::string_view fire;
    } cases[] = {{WeaponType::Rifles, "Actions.A_TP_CH_AR_Fire"},
                 {WeaponType::Pistols, "Actions.A_TP_CH_Handgun_Fire"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fire);
        int index = IndexOf(*inventory, c.type);
        ASSERT_GE(index, 0);
        WeaponBehaviour* weapon = inventory->Equip(index);
        bot->PlayAimPose();
        // The pose is checked after a stepped frame, whereas the fire state further down is read
        // right after PlayFire and so has to be current at once.
        StepFrames(1);
        std::string pose = Bot::AimPoseState(weapon->GetAnimatorController()->name);
        EXPECT_TRUE(animator->GetCurrentStateInfo(upperBody).IsName(pose)) << pose;
        // FireState includes the layer name, "Actions.", in front of the bare name that
        // FireStateName returns.
        EXPECT_EQ(bot->FireState(), c.fire);
        bot->PlayFire();
        EXPECT_TRUE(animator->GetCurrentStateInfo(animator->GetLayerIndex("Actions")).IsName(c.fire));
    }
}

TEST_F(BotBodyTest, LocomotionFollowsTheAgentInTheBodysFrame) {
    Bot* bot = FirstBotOf(Team::T);
    auto* agent = bot->GetComponent<engine::NavMeshAgent>();
    engine::Animator* animator = bot->characterAnimator.Get();
    ASSERT_TRUE(agent && animator);
    // Walking sideways of where it faces, so both floats carry weight.
    agent->SetUpdateRotation(false);
    bot->GetTransform()->SetRotation(engine::Quaternion(engine::Vector3(0, glm::radians(40.f), 0)));
    ASSERT_TRUE(agent->SetDestination(SiteCentre(Plant::A)));
    StepSeconds(1.f);
    engine::Vector3 velocity = agent->Velocity();
    // Guards the next line: normalising a zero velocity would give NaN, and the comparisons would
    // then say nothing about the animator.
    ASSERT_GT(glm::length(velocity), 0.5f);
    engine::Vector3 direction = glm::normalize(velocity);
    // The floats hold the direction of travel in the body's frame, not its speed. Moving 30
    // degrees to the right of where the body faces gives about 0.5 for VelocityX and 0.87 for
    // VelocityZ, however fast the bot walks.
    EXPECT_NEAR(animator->GetFloat("VelocityX"), glm::dot(direction, bot->GetTransform()->Right()), 0.1f);
    EXPECT_NEAR(animator->GetFloat("VelocityZ"), glm::dot(direction, bot->GetTransform()->Forward()), 0.1f);

    agent->ResetPath();
    agent->SetStopped(true);
    // The floats get a second to settle after the stop; the test does not ask for zero on the very
    // next frame.
    StepSeconds(1.f);
    EXPECT_NEAR(animator->GetFloat("VelocityX"), 0, 0.05f);
    EXPECT_NEAR(animator->GetFloat("VelocityZ"), 0, 0.05f);
}

TEST_F(BotBodyTest, CrouchSetsTheAnimatorBool) {
    Bot* bot = FirstBotOf(Team::CT);
    bot->SetCrouch(true);
    EXPECT_TRUE(bot->characterAnimator->GetBool("crouch"));
    bot->SetCrouch(false);
    EXPECT_FALSE(bot->characterAnimator->GetBool("crouch"));
}

TEST_F(BotBodyTest, ABotHoldsOneFirstRoundWeaponOfAFullInventory) {
    Bot* bot = FirstBotOf(Team::T);
    ASSERT_NE(bot, nullptr);
    auto* inventory = dynamic_cast<Inventory*>(bot->GetInventory());
    ASSERT_NE(inventory, nullptr);
    // The classic choice goes up to index 13, so an inventory needs at least 14 weapons for every
    // draw to be valid. The equipped index then has to fall in the range for zero rounds, 0 to 2.
    EXPECT_GE(inventory->GetWeaponsCount(), 14);
    EXPECT_GE(inventory->GetEquippedIndex(), 0);
    EXPECT_LT(inventory->GetEquippedIndex(), 3);
    int shown = 0;
    // Each active weapon adds one and an empty slot adds nothing, so a second visible weapon would
    // bring the sum to 2.
    for (const auto& w : inventory->weapons) shown += w && w->GetGameObject()->ActiveSelf();
    EXPECT_EQ(shown, 1);
    // The ragdoll parts wait, kinematic, for the death.
    auto limbs = bot->GetGameObject()->GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_FALSE(limbs.empty());
    for (auto* rb : limbs) EXPECT_TRUE(rb->IsKinematic());
}

TEST_F(BotBodyTest, TBodiesWearTheTLookOnFourOfFiveSlotsOfEveryPart) {
    for (Team team : {Team::T, Team::CT}) {
        SCOPED_TRACE(std::string(ToString(team)));
        Bot* bot = FirstBotOf(team);
        auto* skin = bot->GetComponent<CharacterSkinManager>();
        ASSERT_NE(skin, nullptr);
        // Every drawn part of the body is painted, not only some.
        auto drawn = bot->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
        for (const auto& part : skin->bodyRenderers)
            std::erase(drawn, part.Get());
        // With the painted parts taken out, whatever remains has to hang under an Inventory. A
        // body mesh left out of bodyRenderers would be caught here.
        for (auto* other : drawn) EXPECT_NE(other->GetComponentInParent<Inventory>(true), nullptr) << "only weapons left";
        ASSERT_GE(skin->bodyRenderers.size(), 7u);
        for (const auto& part : skin->bodyRenderers) {
            SCOPED_TRACE(part->GetGameObject()->Name());
            ASSERT_EQ(part->GetMesh()->SubMeshCount(), BotTemplate::kMaterialSlots);
            auto materials = part->SharedMaterials();
            ASSERT_EQ(materials.size(), 5u);
            for (int slot = 0; slot < 5; ++slot) {
                bool dressed = materials[slot] == skin->tMaterial;
                // One comparison covers both teams: on T, slots 0, 1, 2 and 4 wear the T material
                // and slot 3 does not; on CT no slot may wear it.
                EXPECT_EQ(dressed, team == Team::T && slot != 3) << slot;
            }
        }
    }
}

TEST_F(BotBodyTest, FootstepsOnlyWhileWalkingAndWithSoundOn) {
    Bot* bot = FirstBotOf(Team::T);
    auto* agent = bot->GetComponent<engine::NavMeshAgent>();
    auto* source = bot->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(agent && source);
    StepFrames(3);
    EXPECT_FALSE(source->IsPlaying()) << "standing still";
    // The speed is set by hand and FixedUpdate called directly, so the result does not hang on a
    // path or on frame timing. A speed of 2 counts as walking and 0.5 as standing, so the
    // threshold lies between them.
    agent->SetMotion({2, 0, 0}, {2, 0, 0});
    bot->GetComponent<BotFootstepsManager>()->FixedUpdate();
    EXPECT_TRUE(source->IsPlaying());
    agent->SetMotion({0.5f, 0, 0}, {0.5f, 0, 0});
    bot->GetComponent<BotFootstepsManager>()->FixedUpdate();
    EXPECT_FALSE(source->IsPlaying());
    // The speed goes back to 2 afterwards, which leaves the sound setting as the only reason for
    // silence.
    SettingsData::Get().sound = false;
    agent->SetMotion({2, 0, 0}, {2, 0, 0});
    bot->GetComponent<BotFootstepsManager>()->FixedUpdate();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace kestrel
