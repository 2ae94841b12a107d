/*
 * Checks what a bot looks like while it walks, crouches, aims, fires and dies. The fixture starts
 * a match, takes the first bot of the T side and has its animator pose it although nothing is
 * drawn. Tests then set animator inputs or call the bot's pose methods, step the match until the
 * blend has settled, and measure mesh parts and the weapon. Heights and offsets are mostly taken
 * in body space, so the spawn point and facing do not matter. The last test follows the same
 * meshes from the standing pose into the ragdoll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationRigs.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/bots/Bot.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

using engine::Transform;
using engine::Vector3;

// Bodies without brains: the tests drive the animator themselves.
class BotLookTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StandingBots();
        StartMatch(Team::CT);
        bot = dynamic_cast<Bot*>(Body(Side(Team::T)[0]->actorId));
        ASSERT_NE(bot, nullptr);
        animator = bot->characterAnimator.Get();
        ASSERT_NE(animator, nullptr);
        // Seen as a camera would see it: headless bodies are not posed.
        animator->SetPoseSeen(true);
    }
    // Looks a part up by the path "joint/name" below the body. A missing part is a non-fatal
    // failure and still returns null, so callers assert the result before they use it.
    Transform* Part(std::string_view joint, const std::string& name) const {
        Transform* part = bot->GetTransform()->Find(std::string(joint) + "/" + name);
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    // Body space: feet at the origin, +Z ahead.
    Vector3 Local(const Vector3& world) const { return bot->GetTransform()->InverseTransformPoint(world); }
    // Reads the equipped weapon at each call; a pointer taken before Equip() would still mean the
    // previous weapon.
    Transform* Weapon() const {
        auto* inventory = dynamic_cast<Inventory*>(bot->GetInventory());
        return inventory && inventory->GetEquipped() ? inventory->GetEquipped()->GetTransform() : nullptr;
    }

    Bot* bot = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(BotLookTest, LegsSwingAndTheHipsBobOnlyWhileMoving) {
    // Between two cycles the blend shares the swing, so diagonals swing less.
    const struct {
        float x, z;
        // Zero marks the idle row, which is checked against upper limits instead of a least swing.
        float minSwing;
    } cases[] = {{0, 1, 20}, {0, -1, 20}, {1, 0, 20}, {-0.7f, 0.7f, 10}, {0, 0, 0}};
    Transform* hips = Part(engine::rig::kBody, "HipsMesh");
    Transform* leg = Part(engine::rig::kLegLeft, "LegLeftMesh");
    ASSERT_TRUE(hips && leg);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        animator->SetFloat("VelocityX", c.x);
        animator->SetFloat("VelocityZ", c.z);
        // Lets the blend from the previous row fade out, so that its swing is not measured in this
        // one.
        StepSeconds(0.3f);
        // The limits start far outside any hip height, so the first sample replaces both.
        float swing = 0, low = 10, high = -10;
        for (int i = 0; i < 40; ++i) {
            StepFrames(1);
            // Measured against the hips, so a turn of the whole body does not count as leg swing.
            swing = std::max(swing, engine::math::Angle(hips->Rotation(), leg->Rotation()));
            low = std::min(low, Local(hips->Position()).y);
            high = std::max(high, Local(hips->Position()).y);
        }
        if (c.minSwing > 0) {
            EXPECT_GT(swing, c.minSwing);
            EXPECT_GT(high - low, 0.04f);
        } else {
            EXPECT_LT(swing, 2.f);
            EXPECT_LT(high - low, 0.01f);
        }
    }
}

TEST_F(BotLookTest, CrouchingLowersTheHeadAndStandingRaisesItAgain) {
    Transform* head = Part(engine::rig::kHead, "HeadMesh");
    ASSERT_NE(head, nullptr);
    StepSeconds(0.3f);
    // The measured height, not the nominal 1.55, is the baseline for both later checks. From 1.55
    // the crouched head should be near 1.15.
    float standing = Local(head->Position()).y;
    EXPECT_NEAR(standing, 1.55f, 0.05f);
    bot->SetCrouch(true);
    StepSeconds(0.5f);
    EXPECT_NEAR(standing - Local(head->Position()).y, 0.4f, 0.08f);
    bot->SetCrouch(false);
    StepSeconds(0.5f);
    EXPECT_NEAR(Local(head->Position()).y, standing, 0.02f);
}

TEST_F(BotLookTest, TheAimPoseHoldsEveryWeaponAtShoulderHeightPointingAhead) {
    auto* inventory = dynamic_cast<Inventory*>(bot->GetInventory());
    ASSERT_NE(inventory, nullptr);
    for (WeaponType type : {WeaponType::Pistols, WeaponType::Smgs, WeaponType::Rifles, WeaponType::Sniper,
                            WeaponType::Heavy}) {
        SCOPED_TRACE(static_cast<int>(type));
        int index = -1;
        // The index test in the loop condition ends the search at the first weapon of the type. If
        // there is none, index stays -1 and the assert below stops the test before Equip() gets
        // it.
        for (int i = 0; i < inventory->GetWeaponsCount() && index < 0; ++i)
            if (inventory->weapons[i]->weaponInfo->type == type) index = i;
        ASSERT_GE(index, 0);
        inventory->Equip(index);
        bot->PlayAimPose();
        StepSeconds(0.3f);
        Transform* weapon = Weapon();
        ASSERT_NE(weapon, nullptr);
        Vector3 grip = Local(weapon->Position());
        EXPECT_GT(grip.y, 1.3f);
        EXPECT_LT(grip.y, 1.6f);
        EXPECT_GT(grip.z, 0.45f) << "in front of the chest";
        // Both vectors have unit length, so 0.98 allows about 11 degrees between barrel and body.
        EXPECT_GT(glm::dot(weapon->Forward(), bot->GetTransform()->Forward()), 0.98f);
    }
    // Lowered, the same weapon hangs by the thigh.
    ASSERT_TRUE(animator->Play("Upper body.Lowered"));
    StepSeconds(0.3f);
    EXPECT_LT(Local(Weapon()->Position()).y, 1.f);
}

TEST_F(BotLookTest, FiringKicksTheMuzzleUpAndItSettlesBack) {
    dynamic_cast<Inventory*>(bot->GetInventory())->Equip(0);
    bot->PlayAimPose();
    StepSeconds(0.3f);
    Transform* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    // The y part of a unit forward vector is the sine of the upward pitch, so a rise of 0.1 from
    // level is nearly 6 degrees.
    float aimed = weapon->Forward().y;
    bot->PlayFire();
    // Short enough to catch the kick before it has settled; the second look comes 0.45 s after the
    // shot.
    StepSeconds(0.05f);
    EXPECT_GT(weapon->Forward().y - aimed, 0.1f);
    StepSeconds(0.4f);
    // Back to the aim, give or take the slow breath of the pose.
    EXPECT_NEAR(weapon->Forward().y, aimed, 0.035f);
}

TEST_F(BotLookTest, EveryDrawnPartFallsWithItsRagdollLimb) {
    // Held as a Ref so that the test can ask after the fall whether the object still exists.
    engine::Ref<engine::GameObject> corpse(bot->GetGameObject());
    StepSeconds(0.3f);
    // The standing position is recorded before death; limb and onLimb can be filled in only once
    // the ragdoll has its rigid bodies.
    struct Drawn {
        engine::Ref<engine::MeshRenderer> renderer;
        Vector3 standing;
        Transform* limb = nullptr;
        Vector3 onLimb;
    };
    std::vector<Drawn> parts;
    for (auto* r : corpse->GetComponentsInChildren<engine::MeshRenderer>())
        parts.push_back({engine::Ref<engine::MeshRenderer>(r), r->GetTransform()->Position(), nullptr, Vector3(0.f)});
    ASSERT_GE(parts.size(), 8u) << "seven limbs and a weapon";
    Kill(Side(Team::T)[0]->actorId, 0);
    for (Drawn& part : parts) {
        SCOPED_TRACE(part.renderer->GetGameObject()->Name());
        // Climbs from the mesh itself to the nearest ancestor with a Rigidbody, which is the limb
        // that carries the part.
        for (Transform* t = part.renderer->GetTransform(); t && !part.limb; t = t->Parent())
            if (t->GetGameObject()->GetComponent<engine::Rigidbody>()) part.limb = t;
        ASSERT_NE(part.limb, nullptr);
        // No frame is stepped between the kill and this check, so a shift here comes from the
        // switch to the ragdoll, not from falling.
        EXPECT_LT(engine::math::Distance(part.renderer->GetTransform()->Position(), part.standing), 1e-4f)
            << "kept its pose";
        // Stores the part's place in limb space. If the part is rigidly attached, the same local
        // point must give its world position after any motion of the limb.
        part.onLimb = part.limb->InverseTransformPoint(part.standing);
    }
    StepSeconds(1);
    ASSERT_TRUE(corpse);
    for (const Drawn& part : parts) {
        SCOPED_TRACE(part.renderer->GetGameObject()->Name());
        Vector3 now = part.renderer->GetTransform()->Position();
        EXPECT_LT(engine::math::Distance(part.limb->TransformPoint(part.onLimb), now), 1e-3f);
        // The check above would also pass if limb and part both hung still in the air; the 0.2 m
        // drop rules that out.
        EXPECT_LT(now.y, part.standing.y - 0.2f) << "not left standing";
    }
}

}  // namespace
}  // namespace kestrel
