/*
 * Runs purchases, gun-game additions, index lookups, a respawn and ammunition changes on a spawned
 * character. Two lists are compared throughout: the weapon objects the inventory holds, and the
 * WeaponInfo list in playerData, which outlives a body and is the source for rebuilding one. Where
 * an addition should also change the weapon in hand, the test steps a second of game time before
 * looking.
 */
#include <gtest/gtest.h>

#include "game/combat/drops/DroppedWeapon.h"
#include "tests/game/combat/CombatScene.h"

namespace kestrel::test {
namespace {

class InventoryTest : public CombatScene {
protected:
    // The cast is unchecked, so this may be used only after Spawn has given the test a character
    // whose inventory is an Inventory.
    Inventory& Inv() const { return *static_cast<Inventory*>(character->GetInventory()); }
    std::shared_ptr<WeaponInfo> Info(const char* id) const { return WeaponsHolder::GetWeaponById(id); }
    // The ids come in slot order, so comparing the result also checks which index each weapon has.
    std::vector<std::string> Carried() const {
        std::vector<std::string> ids;
        for (auto& w : Inv().weapons) ids.push_back(w->weaponInfo->id);
        return ids;
    }
    std::vector<std::string> Recorded() const {
        std::vector<std::string> ids;
        for (auto& w : character->playerData->weapons) ids.push_back(w->id);
        return ids;
    }
};

TEST_F(InventoryTest, BuyingAMainWeaponReplacesTheOtherMainWeaponButKeepsThePistol) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "pistol1"));
    Inv().AddWeapon(Info("smg1"), true, true);
    StepSeconds(1.f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"pistol1", "smg1"}));
    EXPECT_EQ(Equipped()->weaponInfo->id, "smg1");

    // rifle1 takes over slot 1 from smg1, while pistol1 stays in slot 0.
    Inv().AddWeapon(Info("rifle1"), true, true);
    StepSeconds(1.f);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"pistol1", "rifle1"}));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"pistol1", "rifle1"}));
    EXPECT_EQ(Equipped()->weaponInfo->id, "rifle1");
    EXPECT_EQ(Inv().GetTransform()->ChildCount(), 2) << "the carried smg is gone at the equip";
    auto drops = engine->FindObjectsOfType<DroppedWeapon>();
    ASSERT_EQ(drops.size(), 1u) << "and lies on the ground";
    EXPECT_EQ(drops[0]->GetGameObject()->Name(), "smg1");
}

TEST_F(InventoryTest, InGunGameAddingTheEquippedWeaponDoesNothingAndOthersAccumulate) {
    GameInfo::Get().gameMode = GameMode::GunGame;
    // Mode and level lookup are set before Spawn, because the first weapon is taken from them.
    Inventory::SetGunGameWeaponByLevel([this](int level) { return Info(level == 1 ? "smg1" : "smg2"); });
    ASSERT_TRUE(Spawn());
    EXPECT_EQ(Equipped()->weaponInfo->id, "smg1") << "the ladder weapon of the record's level";
    Inv().AddWeapon(Info("smg1"), true, false);
    StepSeconds(1.f);
    EXPECT_EQ(Inv().GetWeaponsCount(), 1);
    Inv().AddWeapon(Info("smg2"), true, false);
    StepSeconds(1.f);
    // Both are smgs, yet the second does not push out the first as a purchase would.
    EXPECT_EQ(Carried(), (std::vector<std::string>{"smg1", "smg2"}));
    EXPECT_EQ(Equipped()->weaponInfo->id, "smg2");
}

TEST_F(InventoryTest, IndicesWrapAroundAndAnIndexBeyondTheListChangesNothing) {
    ASSERT_TRUE(Spawn());
    Inv().AddWeapon(Info("rifle2"), false, true);
    Inv().Equip(1);
    // With two weapons the indices are 0 and 1, so the next after 1 wraps to 0, and further down
    // the one before 0 wraps to 1.
    EXPECT_EQ(Inv().GetNextIndex(), 0);
    EXPECT_EQ(Inv().GetLastIndex(), 0);
    Inv().Equip(0);
    EXPECT_EQ(Inv().GetLastIndex(), 1);
    EXPECT_EQ(Inv().GetNextIndex(), 1);
    EXPECT_EQ(Inv().Equip(5), Inv().GetEquipped());
    EXPECT_EQ(Inv().GetEquippedIndex(), 0);
    EXPECT_TRUE(Inv().HasWeapon(Info("rifle2")));
    EXPECT_FALSE(Inv().HasWeapon(Info("rifle1")));
}

TEST_F(InventoryTest, ANewBodyRebuildsItsWeaponsFromTheRecordAndHoldsTheLast) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "pistol2"));
    // Only the record gets the sniper; the living body's inventory is not told, so it can appear
    // only through a rebuild.
    character->playerData->weapons.push_back(Info("sniper1"));
    auto record = character->playerData;
    engine::Destroy(character->GetGameObject());
    StepFrames(1);
    engine::GameObject* body = SpawnLocalPlayer({0, 0, 0}, 0);
    character = body->GetComponent<Character>();
    // The old record has to be in place before frames run, since the new inventory is built from
    // it.
    character->playerData = record;
    StepFrames(2);
    EXPECT_EQ(Carried(), (std::vector<std::string>{"pistol2", "sniper1"}));
    EXPECT_EQ(Equipped()->weaponInfo->id, "sniper1");
    EXPECT_FALSE(Inv().weapons[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Equipped()->IsFull()) << "a new weapon object starts with a full magazine";
}

TEST_F(InventoryTest, FillingAmmunitionClampsToTheMagazine) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "rifle1"));
    Weapon& w = *Equipped();
    w.FillAmmunition(1);
    EXPECT_EQ(w.GetAmmunitionCurrent(), 30);
    w.FillAmmunition(-10);
    EXPECT_EQ(w.GetAmmunitionCurrent(), 20);
    // Zero is a special amount: it fills the magazine from 20 to full instead of adding nothing.
    w.FillAmmunition(0);
    EXPECT_TRUE(w.IsFull());
}

}  // namespace
}  // namespace kestrel::test
