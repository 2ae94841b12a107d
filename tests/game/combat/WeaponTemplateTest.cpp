/*
 * Builds weapon templates in a combat scene and compares the finished objects with the catalogue
 * records that name them. One test walks the catalogue ids, instantiates each record's prefab and
 * reads back its mesh, attachments, rate of fire and animator controllers. The other spawns a
 * player holding a weapon and checks which camera draws the model. Null checks come before the
 * pointers are used, and a failed one ends the whole test, so the ids after it are not tried.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/catalogue/WeaponIds.h"
#include "game/combat/weapons/Magazine.h"
#include "game/combat/weapons/Scope.h"
#include "game/combat/weapons/WeaponAttachmentManager.h"
#include "game/combat/weapons/effects/Muzzle.h"
#include "game/combat/weapons/records/WeaponRecord.h"
#include "tests/game/combat/CombatScene.h"

namespace kestrel::test {
namespace {

class WeaponTemplateTest : public CombatScene {};

TEST_F(WeaponTemplateTest, EveryWeaponTemplateIsBuiltFromItsRecord) {
    for (const auto& id : WeaponIds::ids) {
        // The cast gives null for a record of another kind, so such an id stops the test before
        // its prefab is used.
        auto record = std::dynamic_pointer_cast<WeaponRecord>(WeaponsHolder::GetWeaponById(id));
        ASSERT_TRUE(record) << id;
        engine::GameObject* go = engine->Instantiate(record->weaponPrefab);
        ASSERT_TRUE(go) << id;
        auto* weapon = go->GetComponent<Weapon>();
        ASSERT_TRUE(weapon) << id;
        // Both sides are pointers, so a copy of the record with equal contents would fail.
        EXPECT_EQ(weapon->weaponInfo, WeaponsHolder::GetWeaponById(id)) << "the catalogue's own record";

        // One material slot per paintable detail, each with a sub-mesh of its own.
        auto* body = go->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(body) << id;
        size_t details = record->settings.detailColors.size();
        EXPECT_EQ(static_cast<size_t>(body->MaterialCount()), details) << id;
        EXPECT_EQ(static_cast<size_t>(body->GetMesh()->SubMeshCount()), details) << id;

        auto* manager = weapon->GetAttachmentManager();
        ASSERT_TRUE(manager) << id;
        ASSERT_TRUE(manager->GetEquippedScope() && manager->GetEquippedMagazine() && manager->GetEquippedMuzzle()) << id;
        // Both sides are booleans: a sniper record must leave the default scope null, and the
        // other records must have one.
        EXPECT_EQ(manager->GetEquippedScopeDefault() == nullptr, record->settings.scope.sniper) << id;
        EXPECT_EQ(manager->GetEquippedMagazine()->GetAmmunitionTotal(), record->settings.magazineCapacity) << id;
        EXPECT_EQ(weapon->GetRateOfFire(), static_cast<float>(record->settings.roundsPerMinutes)) << id;
        EXPECT_EQ(weapon->GetAnimatorController()->name, record->settings.armsController) << id;
        EXPECT_EQ(weapon->GetAnimator()->GetController()->name, record->settings.weaponController) << id;
        // The weapon clips move these children.
        EXPECT_TRUE(go->GetTransform()->Find("Slide")) << id;
        EXPECT_TRUE(go->GetTransform()->Find("Magazine")) << id;
        engine::Destroy(go);
    }
}

TEST_F(WeaponTemplateTest, TheFirstPersonModelIsDrawnOnlyByTheWeaponCamera) {
    ASSERT_TRUE(Spawn({0, 0, 0}, "sniper2"));
    auto* depth = character->GetCameraDepth();
    int drawn = 0;
    for (auto* r : character->GetGameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        EXPECT_EQ(r->ExclusiveCamera(), depth) << r->GetGameObject()->Name();
        ++drawn;
    }
    // Guards the loop above, which would pass without checking anything if no renderer were found.
    EXPECT_GT(drawn, 8) << "arms, hands, knife, grenade and the weapon's parts";
}

}  // namespace
}  // namespace kestrel::test
