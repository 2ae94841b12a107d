/*
 * Plays short matches as the local CT player and checks weapon drops, picking them up and buying
 * armour. The fixture starts the match before it asks for the drop manager, which belongs to the
 * local player, and the drop tests share that pointer. Drops are placed at known distances, then
 * frames are stepped before the manager's choice is read. The armour test works through the shop
 * manager and reads the player's record.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/combat/body/Character.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/hud/shop/OtherWeaponsManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

using engine::Vector3;

class DropsTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StartMatch(Team::CT);
        drops = DropWeaponManager::OfLocalPlayer();
        ASSERT_NE(drops, nullptr);
    }
    // A drop at rest beside the player, `distance` metres away.
    DroppedWeapon* DropBeside(float distance, const char* weaponId) {
        // The id comes from the distance, 1.0 giving "id-1.000000", so two drops at one distance
        // would share an id, which RPC_DropWeapon answers with null.
        Vector3 feet = Player()->GetTransform()->Position();
        DroppedWeapon* drop = drops->RPC_DropWeapon("id-" + std::to_string(distance), weaponId, feet);
        if (drop) {
            // Kinematic before it is moved, so that physics does not carry the drop away from the
            // chosen distance while frames are stepped.
            drop->GetGameObject()->GetComponent<engine::Rigidbody>()->SetKinematic(true);
            drop->GetTransform()->SetPosition(feet + Vector3(distance, 0, 0));
        }
        return drop;
    }
    DropWeaponManager* drops = nullptr;
};

TEST_F(DropsTest, TheNearestDropInReachIsTheOneToTakeAndPickingItUpEquipsIt) {
    DroppedWeapon* near = DropBeside(1.0f, "rifle1");
    DroppedWeapon* far = DropBeside(1.4f, "smg1");
    ASSERT_TRUE(near && far);
    // The reference turns empty when the drop is destroyed; the raw pointer must not be followed
    // after the pick-up.
    engine::Ref<DroppedWeapon> taken(near);
    StepFrames(2);
    EXPECT_EQ(drops->canTakeWeapon.Get(), near);
    drops->PickUpWeapon();
    StepFrames(1);
    EXPECT_FALSE(taken);
    EXPECT_EQ(drops->droppedWeapons.size(), 1u);
    auto* inventory = dynamic_cast<Inventory*>(Player()->GetInventory());
    EXPECT_TRUE(inventory->HasWeapon(WeaponsHolder::GetWeaponById("rifle1")));
    EXPECT_EQ(Record(0)->weapons.back()->id, "rifle1");
    // At 1.6 m the remaining drop is out of reach, so the manager has to clear its choice and not
    // keep the last one.
    far->GetTransform()->SetPosition(Player()->GetTransform()->Position() + Vector3(1.6f, 0, 0));
    StepFrames(2);
    EXPECT_EQ(drops->canTakeWeapon.Get(), nullptr);
    drops->PickUpWeapon();  // nothing in reach: nothing happens
    drops->RPC_OnWeaponPickedUp("not-a-drop");
    EXPECT_EQ(drops->droppedWeapons.size(), 1u);
}

TEST_F(DropsTest, DropsAreBareModelsThatVanishAtTheNextRound) {
    // Offline the drop is made inside the call, so it is listed without a frame being stepped.
    drops->DropWeapon(WeaponsHolder::GetWeaponById("pistol2"), Player()->GetTransform()->Position() + Vector3(0, 1, 1));
    ASSERT_EQ(drops->droppedWeapons.size(), 1u);
    engine::Ref<DroppedWeapon> drop = drops->droppedWeapons[0];
    EXPECT_EQ(drop->GetComponent<WeaponBehaviour>(), nullptr);
    EXPECT_EQ(drop->GetWeaponInfo()->id, "pistol2");
    EXPECT_EQ(drop->GetId().size(), 20u);
    EXPECT_EQ(drops->RPC_DropWeapon("x", "no-such-weapon", {0, 0, 0}), nullptr);
    WipeOut(Team::T);
    ASSERT_TRUE(StepToNextRound());
    EXPECT_FALSE(drop);
}

TEST_F(DropsTest, ArmourKindsReplaceEachOtherAndWearDown) {
    auto* other = OtherWeaponsManager::get();
    ASSERT_NE(other, nullptr);
    auto me = Record(0);
    other->HandleWeaponBuy(OtherWeapon::FullArmor);
    // The second purchase replaces the first: full armour falls to 0 while plain armour is set to
    // 1.
    other->HandleWeaponBuy(OtherWeapon::Armor);
    EXPECT_FLOAT_EQ(me->armorValue, 1);
    EXPECT_FLOAT_EQ(me->fullArmorValue, 0);
    EXPECT_FALSE(other->CanBuyWeapon(OtherWeapon::Armor));
    // Wear is a hundredth per point: 1 - 0.4 leaves 0.6. The later hit of 400 would go far below
    // zero and has to stop at 0.
    other->HandleArmorHit(40);
    EXPECT_FLOAT_EQ(me->armorValue, 0.6f);
    other->HandleArmorHit(400);
    EXPECT_FLOAT_EQ(me->armorValue, 0);
    for (int i = 0; i < 5; ++i) other->HandleWeaponBuy(OtherWeapon::Bomb);
    EXPECT_FALSE(other->CanBuyWeapon(OtherWeapon::Bomb));
    EXPECT_TRUE(other->HasWeapon(OtherWeapon::Bomb));
}

}  // namespace
}  // namespace kestrel
