/*
 * Plays through the paint shop as a player would, by tapping objects by name and letting engine
 * time pass between taps. A test first fills the spray stock where it needs one, then loads the
 * scene, and walks the states Weapons, Details, ChooseSpray and Confirm. The checks look at the
 * preview weapon's materials, the stock of owned sprays and the record of applied ones. The first
 * test goes on into a match, to see the stored paint on the player's weapon. Waits after a tap
 * matter, because state and scene changes are checked only after that time has run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Slider.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/Character.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/Weapon.h"
#include "game/foundation/Util.h"
#include "game/match/LoadingManager.h"
#include "game/menu/paint/PaintShopScreens.h"
#include "game/menu/paint/PaintShopState.h"
#include "game/services/share/ShareSheet.h"
#include "game/sprays/AppliedSpraysDataManager.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayInfo.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace kestrel::test {
namespace {

class PaintShopTest : public MenuSceneFixture {
protected:
    // The map goes on the scenes stack before its scene loads, so the stack already names the
    // paint shop when the scene starts.
    void OpenPaintShop() {
        LoadingManager::ScenesStack().push_back(Map::WeaponPaint);
        engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(Map::WeaponPaint));
        StepSeconds(1.f);
    }
    // Adds copies one by one, so the stock count ends up higher by `copies`. The id must exist in
    // the catalogue, as the result is dereferenced at once.
    std::shared_ptr<SprayInfo> Own(const std::string& id, int copies = 1) {
        auto spray = SprayCatalogue::GetSprayInfo(id);
        for (int i = 0; i < copies; ++i) OwnedSpraysDataManager::AppendOwnedSprayInfo(*spray);
        return spray;
    }
    // Gives null when the screen, its spawned weapon or the renderer is missing, so tests assert
    // on the result before using it. The detail number is the index of the material on the
    // weapon's renderer.
    engine::Material* PreviewDetail(int detail) {
        auto* screen = Find<ShopDetailsScreen>();
        Weapon* weapon = screen ? screen->spawnedWeapon.Get() : nullptr;
        auto* body = weapon ? weapon->GetComponent<engine::MeshRenderer>() : nullptr;
        return body ? body->GetMaterial(detail) : nullptr;
    }
    // Also false when the weapon's list item is not active. A test that expects false therefore
    // needs a second check that the item is there, such as the one for Spray0.
    bool NoSpraysShown(const std::string& weapon) {
        engine::GameObject* item = Active("PaintWeapon_" + weapon);
        engine::GameObject* none = item ? Util::GetChildWithName(item, "NoSprays") : nullptr;
        return none && none->ActiveSelf();
    }
    // Must start from the weapon list. It returns void because gtest's ASSERT macros leave the
    // function with a plain return.
    void ToWeapon(const std::string& weapon) {
        Tap("PaintWeapon_" + weapon);
        StepSeconds(1.f);
        ASSERT_TRUE(ShopStateManager::NowIs(ShopState::Details));
    }
    void ToDetail(const std::string& weapon, int detail) {
        ToWeapon(weapon);
        PickDetail(detail);
    }
    void PickDetail(int detail) {
        Tap("PaintDetail_" + std::to_string(detail));
        StepSeconds(0.6f);
        ASSERT_TRUE(ShopStateManager::NowIs(ShopState::ChooseSpray));
    }
};

TEST_F(PaintShopTest, ConfirmingPaintsTheDetailStoresItUsesUpACopyAndTheMatchWeaponShowsIt) {
    auto spray = Own("camo_desert");
    OpenPaintShop();
    ASSERT_NE(Active("PaintWeapon_pistol1"), nullptr);
    EXPECT_TRUE(NoSpraysShown("pistol1")) << "no detail painted yet";
    ToDetail("pistol1", 0);
    EXPECT_EQ(Active("NoSpraysLayout"), nullptr);
    Tap("PaintSpray_camo_desert");
    StepSeconds(0.6f);
    ASSERT_TRUE(ShopStateManager::NowIs(ShopState::Confirm));
    ASSERT_NE(PreviewDetail(0), nullptr);
    EXPECT_EQ(PreviewDetail(0)->MainTexture(), spray->texture);
    Find<ShopSideConfirmScreen>()->sizeSlider->SetValue(1.2f);
    // A size of 1.2 gives a texture scale of 0.8, so a bigger spray repeats less often. The
    // tolerance is tight enough to tell this from the reciprocal, 1 / 1.2 = 0.833.
    EXPECT_NEAR(PreviewDetail(0)->MainTextureScale().x, 0.8f, 1e-5f);
    Tap("PaintConfirmButton");
    StepSeconds(0.6f);
    EXPECT_TRUE(ShopStateManager::NowIs(ShopState::Details));
    auto applied = AppliedSpraysDataManager::GetAppliedSpray("pistol1", 0);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->sprayId, "camo_desert");
    EXPECT_FLOAT_EQ(applied->spraySize, 1.2f);
    // The stock drops the whole record when its count reaches zero, rather than keeping one with a
    // count of 0.
    EXPECT_FALSE(OwnedSpraysDataManager::GetOwnedSprayData("camo_desert")) << "the only copy was used up";
    // Back in the list the weapon shows its painted detail.
    Tap("CloseButton");
    StepSeconds(0.6f);
    EXPECT_FALSE(NoSpraysShown("pistol1"));
    EXPECT_NE(Active("Spray0"), nullptr);

    // The match loads its own weapon, so paint found there must have come from the stored record
    // and not from the preview's material.
    StartMatch(Team::CT, Map::Dust);
    StepSeconds(0.5f);
    auto* weapon = dynamic_cast<Weapon*>(Player()->GetInventory()->GetEquipped());
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->weaponInfo->id, "pistol1");
    // Index 0 is the detail that was painted in the shop.
    const engine::Material& painted = *weapon->GetComponent<engine::MeshRenderer>()->SharedMaterials()[0];
    EXPECT_EQ(painted.MainTexture(), spray->texture);
    EXPECT_NEAR(painted.MainTextureScale().x, 0.8f, 1e-5f);
    // The bots carry plain weapons.
    for (const auto& record : Side(Team::T)) {
        CharacterBehaviour* body = Body(record->actorId);
        auto* botWeapon = body ? dynamic_cast<Weapon*>(body->GetInventory()->GetEquipped()) : nullptr;
        // Bots without a body or with another weapon in hand are passed over; the check applies
        // just to those holding the same pistol.
        if (botWeapon && botWeapon->weaponInfo->id == "pistol1") {
            EXPECT_EQ(botWeapon->GetComponent<engine::MeshRenderer>()->SharedMaterials()[0]->MainTexture(), nullptr);
        }
    }
}

TEST_F(PaintShopTest, LeavingTheConfirmPanelRestoresTheDetailAndKeepsTheSpray) {
    Own("dots_ocean", 2);
    OpenPaintShop();
    ToWeapon("rifle1");
    engine::Material* detail = PreviewDetail(1);
    ASSERT_NE(detail, nullptr);
    // Copied before the detail is picked, because picking starts a flash that changes this same
    // material's colour.
    const engine::Color before = detail->GetColor();
    PickDetail(1);
    EXPECT_NE(detail->GetColor(), before) << "the picked detail flashes";
    StepSeconds(4.5f);  // the detail's flash has ended
    EXPECT_EQ(detail->GetColor(), before);
    Tap("PaintSpray_dots_ocean");
    StepSeconds(0.6f);
    // The preview wears the spray as soon as it is tapped, before anything is confirmed.
    EXPECT_NE(detail->MainTexture(), nullptr);
    Tap("CloseButton");  // back to choosing
    StepSeconds(0.6f);
    EXPECT_TRUE(ShopStateManager::NowIs(ShopState::ChooseSpray));
    EXPECT_EQ(detail->MainTexture(), nullptr);
    // Still two: a copy is spent on confirming, not on trying a spray on.
    EXPECT_EQ(OwnedSpraysDataManager::GetOwnedSprayData("dots_ocean")->count, 2);
    EXPECT_FALSE(AppliedSpraysDataManager::GetAppliedSpray("rifle1", 1));
}

TEST_F(PaintShopTest, WithAnEmptyStockNoSprayCanBePicked) {
    OpenPaintShop();
    ToDetail("heavy2", 2);
    EXPECT_NE(Active("NoSpraysLayout"), nullptr);
    // An empty stock shows the notice without the button to the shop.
    EXPECT_EQ(Active("PaintGoToShopButton"), nullptr);
    EXPECT_EQ(Active("PaintSpray_camo_desert"), nullptr);
    // Back out screen by screen, then out of the paint shop.
    Tap("CloseButton");
    StepSeconds(0.6f);
    EXPECT_TRUE(ShopStateManager::NowIs(ShopState::Details));
    Tap("CloseButton");
    StepSeconds(0.6f);
    EXPECT_TRUE(ShopStateManager::NowIs(ShopState::Weapons));
    Tap("CloseButton");
    StepSeconds(2.f);
    EXPECT_EQ(engine->ActiveSceneBuildIndex(), 0);
}

TEST_F(PaintShopTest, DraggingThePreviewTurnsTheWeaponAndItSlowsDown) {
    OpenPaintShop();
    Tap("PaintWeapon_pistol2");
    StepSeconds(2.f);
    auto* touch = Find<ShopDetailScreenTouchManager>();
    ASSERT_NE(touch, nullptr);
    engine::Transform* holder = touch->weaponRb.Get();
    const engine::Quaternion before = holder->Rotation();
    engine::PointerEventData drag;
    drag.delta = {40, 0};
    // The drag goes straight to the handler, so the test needs no pointer position over the
    // preview.
    touch->OnDrag(drag);
    StepSeconds(0.2f);
    EXPECT_GT(engine::math::Angle(before, holder->Rotation()), 1.f);
    // Taken after the single drag has been handled. With no further drag, the speed must fall
    // below half of this within the next 0.5 seconds.
    const float speed = glm::length(touch->AngularVelocity());
    StepSeconds(0.5f);
    EXPECT_LT(glm::length(touch->AngularVelocity()), speed * 0.5f);
    EXPECT_FLOAT_EQ(Find<ShopDetailsScreen>()->previewCam->OrthographicSize(), 0.25f);
}

TEST_F(PaintShopTest, ShareShowsOnlyWithTheDetailsAndSharesThePaintedWeapon) {
    OpenPaintShop();
    auto* screen = Find<ShopDetailsScreen>();
    // The button object exists from the start and is merely inactive, so one pointer serves for
    // the whole test.
    ASSERT_TRUE(screen && screen->shareBtn);
    EXPECT_FALSE(screen->shareBtn->ActiveInHierarchy());
    ToWeapon("pistol1");
    ASSERT_TRUE(screen->shareBtn->ActiveInHierarchy());
    Tap("PaintShareButton");
    StepFrames(1);  // the picture is written as the frame ends
    std::ifstream text(dataDir / ShareSheet::kFolderName / ShareSheet::kTextName);
    std::stringstream read;
    read << text.rdbuf();
    // The text file holds the share text and one closing newline.
    EXPECT_EQ(read.str(), ShareSheet::PaintedWeaponText(screen->selectedWeapon->weaponName) + "\n");
    EXPECT_TRUE(std::filesystem::exists(dataDir / ShareSheet::kFolderName / ShareSheet::kImageName));
    // Moving on to choosing a spray leaves the Details state, which hides the button again.
    PickDetail(0);
    EXPECT_FALSE(screen->shareBtn->ActiveInHierarchy());
}

}  // namespace
}  // namespace kestrel::test
