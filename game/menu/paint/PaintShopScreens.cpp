/*
 * Runs the paint shop as a chain of states: Weapons, Details, ChooseSpray, Confirm. Panels show or
 * hide themselves in OnShopStateChanged, and the choice of weapon, detail or spray is raised as an
 * event before the state change, because the next panel uses it as it opens. The chooser and the
 * confirm panel both work directly on the materials of the spawned model and keep a
 * SavedDetailLook to put back. A confirm stores the spray for the weapon, uses up one owned copy
 * and returns to Details.
 */
#include "game/menu/paint/PaintShopScreens.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/tween/UiTweens.h"
#include "content/gen/icons/IconNames.h"
#include "game/catalogue/Colors.h"
#include "game/catalogue/PictureLoader.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/weapons/records/WeaponRecord.h"
#include "game/foundation/Util.h"
#include "game/match/LoadingManager.h"
#include "game/menu/meta/SprayPicture.h"
#include "game/menu/shell/MenuFades.h"
#include "game/services/Analytics.h"
#include "game/sprays/AppliedSpraysDataManager.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayInfo.h"
#include "game/sprays/SprayPaint.h"
#include "game/services/share/ShareSheet.h"

namespace kestrel {

using engine::Vector3;

namespace {

// A detail index is a material slot of the weapon's renderer. Callers look the material up each
// time instead of keeping the pointer, and get null when the weapon or its renderer is gone.
engine::Material* DetailMaterial(Weapon* weapon, int detail) {
    auto* body = weapon ? weapon->GetComponent<engine::MeshRenderer>() : nullptr;
    return body ? body->GetMaterial(detail) : nullptr;
}

// Holds exactly the four properties that Restore writes back; a change to any other property of
// the material would not be undone.
SavedDetailLook Remember(const engine::Material& m) {
    return {m.MainTexture(), m.GetColor(), m.MainTextureOffset(), m.MainTextureScale()};
}

void Restore(engine::Material& m, const SavedDetailLook& look) {
    m.SetMainTexture(look.texture);
    m.SetColor(look.color);
    m.SetMainTextureOffset(look.offset);
    m.SetMainTextureScale(look.scale);
}

// A missing record and a record with an empty spray id both count as unpainted and give null.
std::shared_ptr<SprayInfo> AppliedSpray(const WeaponInfo& weapon, int detail) {
    auto applied = AppliedSpraysDataManager::GetAppliedSpray(weapon.id, detail);
    return applied && !applied->sprayId.empty() ? SprayCatalogue::GetSprayInfo(applied->sprayId) : nullptr;
}

template <class Listener, class F>
void Announce(F&& call) {
    Util::Raise<Listener>(std::forward<F>(call));
}

}  // namespace

// Counts the colours in the weapon's record, so it needs no spawned model. Any WeaponInfo that is
// not a WeaponRecord has 0 details.
int DetailCount(const WeaponInfo& info) {
    auto* record = dynamic_cast<const WeaponRecord*>(&info);
    return record ? static_cast<int>(record->settings.detailColors.size()) : 0;
}

// Indexes start at 0 and the names at 1: index 0 is "Detail 1".
std::string DetailName(int detailIndex) { return "Detail " + std::to_string(detailIndex + 1); }

// Clicks follow the new state at once, so a panel that is fading out takes no more taps.
void PaintPanel::SetVisible(bool visible) {
    MenuFades::FadeTo(canvasGroup.Get(), visible ? 1.f : 0.f, kFade, visible ? kFade : 0.f);
    MenuFades::SetClickable(canvasGroup.Get(), visible);
}

// ---- the weapon list ----

void ShopWeaponItem::Setup(std::shared_ptr<WeaponInfo> weapon) {
    // The weapon must not be null. It is read through info from here on, because the parameter is
    // empty after the move.
    info = std::move(weapon);
    // The weapon's own sprite comes first; the icon folder is used only when it has none.
    if (image) image->SetSprite(info->sprite ? info->sprite : PictureLoader::Load(content::icons::kWeaponsFolder + info->id));
    if (weaponName) weaponName->SetText(info->weaponName);
    UpdateSprays();
}

void ShopWeaponItem::UpdateSprays() {
    if (!info || !spraysHolder) return;
    Util::DestroyAllChilds(spraysHolder->GetTransform());
    int painted = 0;
    // painted counts pictures, not details, so they stand side by side without holes: with details
    // 0 and 2 painted, the pictures take slots 0 and 1.
    for (int i = 0; i < DetailCount(*info); ++i)
        if (auto spray = AppliedSpray(*info, i); spray && sprayTemplate)
            SprayPicture::Show(sprayTemplate(*spraysHolder->GetGameObject(), painted++), spray.get());
    if (noSpraysText) noSpraysText->SetActive(painted == 0);
}

void ShopWeaponItem::OnClick() {
    // Only the first tap counts; after it the state is Details, even though the list may still be
    // fading.
    if (!info || !ShopStateManager::NowIs(ShopState::Weapons)) return;
    // A local copy keeps the weapon alive whatever the listeners do to this item.
    auto weapon = info;
    Announce<IOnShopWeaponSelected>([&](IOnShopWeaponSelected& l) { l.OnShopWeaponSelected(weapon); });
    ShopStateManager::UpdateState(ShopState::Details);
}

void ShopWeaponsScreen::Start() { ShopStateManager::UpdateState(ShopState::Weapons); }

void ShopWeaponsScreen::OnShopStateChanged(ShopState state) {
    const bool shown = state == ShopState::Weapons;
    SetVisible(shown);
    // The cells are rebuilt at each showing, so sprays applied since the last visit appear under
    // their weapons.
    if (!shown || !weaponsHolder) return;
    Util::DestroyAllChilds(weaponsHolder->GetTransform());
    for (size_t i = 0; i < weapons.size() && itemTemplate; ++i)
        if (ShopWeaponItem* item = itemTemplate(*weaponsHolder->GetGameObject(), static_cast<int>(i))) item->Setup(weapons[i]);
    Analytics::LogMainShopWeapons();
}

// ---- the preview ----

void ShopDetailsScreen::OnShopStateChanged(ShopState state) {
    if (shareBtn) shareBtn->SetActive(state == ShopState::Details);
    // Details, ChooseSpray and Confirm share one preview; it goes away only for the weapon list.
    const bool visible = state != ShopState::Weapons;
    // Has to stand before the early return: on the way back from ChooseSpray or Confirm the
    // preview is already visible, and the model would miss this call.
    if (state == ShopState::Details && spawnedWeapon) spawnedWeapon->SetupSprays();
    if (visible == savedVisible) return;
    savedVisible = visible;
    SetVisible(visible);
    if (previewObj) previewObj->SetActive(visible);
    if (!visible) return;
    ShowWeapon();
    if (selectedWeapon) Analytics::LogMainShopDetails(selectedWeapon->weaponName);
}

// Replaces the model with the selected weapon, frames and centres it, turns it into view and
// announces it. Runs when the preview opens, not on steps between the later states.
void ShopDetailsScreen::ShowWeapon() {
    if (!selectedWeapon || !weaponHolder) return;
    if (auto* rect = weaponImage ? weaponImage->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        // The image starts half its height too low and springs up to its place: 400 high, it
        // starts at -200.
        rect->SetAnchoredPosition({0, -rect->LocalRect().height * 0.5f});
        engine::UiTweens::AnchorPos(rect, {0, 0}, 0.75f).SetDelay(0.2f).SetEase(engine::Ease::OutBack);
    }
    if (previewCam) {
        const WeaponType type = selectedWeapon->type;
        // A smaller size brings the weapon closer: 0.25 shows a pistol 2.2 times as large as 0.55
        // would.
        previewCam->SetOrthographicSize(type == WeaponType::Pistols ? 0.25f : type == WeaponType::Sniper ? 0.85f : 0.55f);
    }
    Util::DestroyAllChilds(weaponHolder.Get());
    // Cleared along with the old model, so the early return for a prefab without a Weapon leaves
    // no reference to the last one.
    spawnedWeapon.Reset();
    engine::GameObject* model = engine::Instantiate(selectedWeapon->weaponPrefab, weaponHolder.Get());
    Weapon* weapon = model ? model->GetComponent<Weapon>() : nullptr;
    if (!weapon) return;
    spawnedWeapon.Reset(weapon);
    // Turns about its own middle.
    if (auto* body = model->GetComponent<engine::MeshRenderer>(); body && body->GetMesh())
        model->GetTransform()->SetLocalPosition(-body->GetMesh()->Bounds().center);
    // The centring offset is right only while the model itself is not rotated; otherwise the
    // middle of the mesh would leave the holder's origin. All turning is therefore done on the
    // holder.
    model->GetTransform()->SetLocalRotation(engine::math::Identity());
    weaponHolder->SetLocalPosition(Vector3(0.f));
    // The player may have left the holder turned for the last weapon, so each one starts from the
    // same side view and swings to the default rotation.
    weaponHolder->SetLocalRotation(engine::math::Euler(0, -90, 0));
    engine::Tweens::LocalRotate(weaponHolder.Get(), defaultWeaponRotation, 1.65f).SetEase(engine::Ease::InOutQuart);
    // Comes last, so that listeners get a model that is already placed.
    Announce<IOnShopWeaponSpawned>([&](IOnShopWeaponSpawned& l) { l.OnShopWeaponSpawned(weapon); });
}

void ShopDetailsScreen::OnShopSprayConfirmed() {
    if (auto* rect = weaponImage ? weaponImage->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr) {
        // Two tweens on the same y, one after the other: up to 60 in 0.1 s, then, delayed by that
        // 0.1 s, back to 0 with a bounce.
        engine::UiTweens::AnchorPosY(rect, 60, 0.1f).SetEase(engine::Ease::OutCubic);
        engine::UiTweens::AnchorPosY(rect, 0, 1.5f).SetDelay(0.1f).SetEase(engine::Ease::OutElastic);
    }
    if (weaponHolder) {
        // A full turn of 360 degrees, so the weapon ends facing as it did before.
        engine::Tweens::Rotate(weaponHolder.Get(), Vector3(0, 360, 0), 1.7f, engine::RotateMode::WorldAxisAdd)
            .SetEase(engine::Ease::OutCirc);
    }
}

void ShopDetailsScreen::OnResetWeaponRotationClicked() {
    if (!weaponHolder) return;
    // Left-over spin would go on turning the holder in Update, against the tween started here.
    if (auto* touch = engine::Engine::Get().FindObjectOfType<ShopDetailScreenTouchManager>()) touch->Stop();
    // Also ends a swing or a confirm turn that is still running, so that one tween alone sets the
    // rotation.
    engine::Tweens::Kill(weaponHolder.Get());
    engine::Tweens::LocalRotate(weaponHolder.Get(), defaultWeaponRotation, 0.5f).SetEase(engine::Ease::OutBack, 1.5f);
    engine::Tweens::LocalMove(weaponHolder.Get(), Vector3(0.f), 0.5f).SetEase(engine::Ease::OutBack, 1.5f);
}

void ShopDetailsScreen::OnShareClicked() {
    if (!selectedWeapon) return;
    ShareSheet::Share(ShareSheet::kImageName, ShareSheet::PaintedWeaponText(selectedWeapon->weaponName));
    Analytics::LogMainShopDetailsShare(selectedWeapon->weaponName);
}

void ShopDetailScreenTouchManager::OnDrag(engine::PointerEventData& eventData) {
    // Moving up or down turns about x, moving sideways about y. Each drag adds to the speed, so
    // repeated swipes spin the weapon faster.
    angularVelocity += Vector3(touchForce * eventData.delta.y, -touchForce * eventData.delta.x, 0);
    // The player's hand wins over a running turn, which would otherwise set the rotation against
    // Update.
    if (weaponRb) engine::Tweens::Kill(weaponRb.Get());
}

void ShopDetailScreenTouchManager::Update() {
    engine::Transform* holder = weaponRb.Get();
    // Below this speed the spin counts as over and the holder is left alone.
    if (!holder || glm::length(angularVelocity) < 1e-3f) return;
    const float dt = engine::Engine::Get().GetTime().deltaTime;
    // Degrees a second about the world's axes, slowing as a spun body would.
    holder->SetRotation(engine::math::Euler(angularVelocity * dt) * holder->Rotation());
    // The exponential makes the slowing independent of the frame rate: two steps of 10 ms shrink
    // the speed by the same factor as one of 20 ms.
    angularVelocity *= std::exp(-kDamping * dt);
}

// ---- the details ----

void ShopSideDetailScreen::OnShopWeaponSpawned(Weapon* weapon) {
    selectedWeapon.Reset(weapon);
    Refill();
}

void ShopSideDetailScreen::Refill() {
    if (!detailsHolder || !selectedWeaponInfo || !detailTemplate) return;
    Util::DestroyAllChilds(detailsHolder->GetTransform());
    auto* body = selectedWeapon ? selectedWeapon->GetComponent<engine::MeshRenderer>() : nullptr;
    // The model's material count comes first, because a detail index is looked up as a material
    // slot; the record's count stands in when there is no model.
    const int details = body ? body->MaterialCount() : DetailCount(*selectedWeaponInfo);
    for (int i = 0; i < details; ++i) {
        auto spray = AppliedSpray(*selectedWeaponInfo, i);
        // A null spray marks an unpainted detail. The raw pointer is held by the local shared
        // pointer, so the template must not keep it past the call.
        detailTemplate(*detailsHolder->GetGameObject(), i, spray.get());
    }
}

// ---- choosing a spray ----

void ShopSideChooseSprayScreen::OnShopWeaponDetailSelected(int detailIndex) {
    selectedDetailIndex = detailIndex;
    if (detailText) detailText->SetText(DetailName(detailIndex));
}

void ShopSideChooseSprayScreen::OnShopStateChanged(ShopState state) {
    const bool shown = state == ShopState::ChooseSpray;
    SetVisible(shown);
    if (!shown) {
        // A flash still running ends with the detail as it was.
        engine::Tweens::Kill(this, true);
        return;
    }
    // Filled at each opening, which is why a stock change while the panel is closed can be
    // ignored.
    Refill();
    auto spray = selectedWeaponInfo ? AppliedSpray(*selectedWeaponInfo, selectedDetailIndex) : nullptr;
    SprayPicture::Show(detailSprayImage.Get(), spray.get());
    FlashDetail();
    if (selectedWeaponInfo) Analytics::LogMainShopChooseSpray(selectedWeaponInfo->weaponName, selectedDetailIndex);
}

void ShopSideChooseSprayScreen::Refill() {
    if (!spraysHolder) return;
    Util::DestroyAllChilds(spraysHolder->GetTransform());
    auto owned = OwnedSpraysDataManager::GetOwnedSprays();
    if (noSpraysLayout) noSpraysLayout->SetActive(owned.empty());
    if (goToShopBtn) goToShopBtn->SetActive(!owned.empty());
    int index = 0;
    for (const OwnedSprayData& record : owned)
        if (sprayTemplate) sprayTemplate(*spraysHolder->GetGameObject(), index++, SprayCatalogue::GetSprayInfo(record.sprayId), record.count);
}

void ShopSideChooseSprayScreen::OnOwnedSprayCountChange(OwnedSprayData) {
    if (ShopStateManager::NowIs(ShopState::ChooseSpray)) Refill();
}

// Blinks the chosen detail between black and orange on the model, then puts its own look back.
void ShopSideChooseSprayScreen::FlashDetail() {
    if (!ShopStateManager::NowIs(ShopState::ChooseSpray)) return;
    // Completing an old flash runs its restore step. Without this, Remember would take the flash
    // colour for the detail's real look and leave it there for good.
    engine::Tweens::Kill(this, true);
    engine::Material* material = DetailMaterial(spawnedWeapon.Get(), selectedDetailIndex);
    if (!material) return;
    const SavedDetailLook saved = Remember(*material);
    // Without the texture the detail shows the plain flash colour and not a tinted spray.
    material->SetMainTexture(nullptr);
    material->SetColor(engine::Color(0, 0, 0, 1));
    // Weapon and detail are captured by value and the material is looked up at each step. The
    // flash thus ends on the detail it began with, and stops having any effect if the weapon is
    // gone.
    engine::Ref<Weapon> weapon = spawnedWeapon;
    const int detail = selectedDetailIndex;
    auto tween = engine::Tweens::To<engine::Color>(
        this, [weapon, detail] { auto* m = DetailMaterial(weapon.Get(), detail); return m ? m->GetColor() : engine::Color(); },
        [weapon, detail](const engine::Color& c) { if (auto* m = DetailMaterial(weapon.Get(), detail)) m->SetColor(c); },
        engine::Color(Colors::teamOrange.r, Colors::teamOrange.g, Colors::teamOrange.b, 1), kFlashTime);
    // One blink is a way there and a way back, hence two loops for each.
    Util::YoYo(tween, kFlashLoops * 2, engine::Ease::InOutSine).OnComplete([weapon, detail, saved] {
        if (auto* m = DetailMaterial(weapon.Get(), detail)) Restore(*m, saved);
    });
}

void ShopSideChooseSprayScreen::OnSpraySelected(std::shared_ptr<SprayInfo> spray) {
    if (!spray || !ShopStateManager::NowIs(ShopState::ChooseSpray)) return;
    // Ends the flash before the choice is announced, so the confirm panel remembers the detail's
    // real look and not a colour from the middle of a blink.
    engine::Tweens::Kill(this, true);
    Announce<IOnShopChooseSprayScreenSpraySelected>(
        [&](IOnShopChooseSprayScreenSpraySelected& l) { l.OnShopChooseSprayScreenSpraySelected(spray); });
    ShopStateManager::UpdateState(ShopState::Confirm);
}

void ShopSideChooseSprayScreen::GoToShop() {
    Analytics::LogMainShopChooseSprayGoToShop();
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::ShopMenu);
}

// ---- confirming ----

void ShopSideConfirmScreen::OnShopStateChanged(ShopState state) {
    const bool visible = state == ShopState::Confirm;
    // Only entering or leaving Confirm may pass. Otherwise a change between two other states would
    // run ResetWeaponSpray and write an outdated look onto the model.
    if (visible == savedVisible) return;
    savedVisible = visible;
    SetVisible(visible);
    if (visible)
        UpdateInfo();
    else if (!confirmClicked)
        ResetWeaponSpray();
}

// Paints the chosen spray on the model as a trial and sets both sliders to their start. Nothing is
// stored or used up before OnConfirmClicked.
void ShopSideConfirmScreen::UpdateInfo() {
    // Cleared at each opening, so that an earlier confirm does not keep a later trial on the
    // weapon.
    confirmClicked = false;
    engine::Material* material = DetailMaterial(spawnedWeapon.Get(), selectedDetailIndex);
    if (material && selectedSpray) {
        // Must be taken before painting, or backing out would restore the trial itself.
        saved = Remember(*material);
        SprayPaint::Paint(*material, *selectedSpray, 0, 1);
    }
    if (detailText) detailText->SetText(DetailName(selectedDetailIndex));
    SprayPicture::Show(sprayImage.Get(), selectedSpray.get());
    if (positionSlider) positionSlider->SetValueWithoutNotify(0);
    if (sizeSlider) sizeSlider->SetValueWithoutNotify(1);
    // The sliders were set without notice, so their handlers are called here once each to bring
    // the material and the value labels in line.
    OnPositionChanged(0);
    OnSizeChanged(1);
    if (selectedWeapon && selectedSpray)
        Analytics::LogMainShopConfirm(selectedWeapon->weaponName, selectedDetailIndex, selectedSpray->name);
}

void ShopSideConfirmScreen::OnPositionChanged(float value) {
    // One value moves the texture along both axes, so the spray shifts diagonally.
    if (auto* m = DetailMaterial(spawnedWeapon.Get(), selectedDetailIndex)) m->SetMainTextureOffset({value, value});
    if (positionSliderValue) positionSliderValue->SetText(Util::ToString2Decimal(value));
}

void ShopSideConfirmScreen::OnSizeChanged(float value) {
    // Texture scale runs against visible size: size 1.5 gives a scale of 0.5, which stretches half
    // the texture over the same area and makes the spray look larger.
    if (auto* m = DetailMaterial(spawnedWeapon.Get(), selectedDetailIndex)) m->SetMainTextureScale({2 - value, 2 - value});
    if (sizeSliderValue) sizeSliderValue->SetText(Util::ToString2Decimal(value));
}

void ShopSideConfirmScreen::OnConfirmClicked() {
    if (!ShopStateManager::NowIs(ShopState::Confirm) || !selectedWeapon || !selectedSpray) return;
    // Only a spray still owned can be used up.
    if (!OwnedSpraysDataManager::GetOwnedSprayData(selectedSpray->name)) return;
    // Set before the state changes, because leaving Confirm without it puts the old look back.
    confirmClicked = true;
    const float position = positionSlider ? positionSlider->Value() : 0, size = sizeSlider ? sizeSlider->Value() : 1;
    // The applied spray and the stock are both updated before the event and the state change, so
    // panels that react to them read the new data.
    AppliedSpraysDataManager::SetSprayToWeapon(selectedWeapon->id, selectedDetailIndex, selectedSpray->name, position, size);
    OwnedSpraysDataManager::RemoveOwnedSprayInfo(*selectedSpray);
    Announce<IOnShopSprayConfirmed>([](IOnShopSprayConfirmed& l) { l.OnShopSprayConfirmed(); });
    ShopStateManager::UpdateState(ShopState::Details);
    Analytics::IncreaseAppliedSpraysCount();
    // Size is rounded to two decimals for the log, so 1.234 becomes 1.23; position is passed as
    // text.
    Analytics::LogMainShopConfirmSuccess(selectedWeapon->weaponName, selectedDetailIndex, selectedSpray->name,
                                         std::round(size * 100.0) / 100.0, Util::ToString2Decimal(position));
}

void ShopSideConfirmScreen::ResetWeaponSpray() {
    if (auto* m = DetailMaterial(spawnedWeapon.Get(), selectedDetailIndex)) Restore(*m, saved);
}

// Goes back one state for each tap and leaves the scene only from the weapon list. The panels do
// their own clean-up on the state change; leaving Confirm this way takes the trial spray off the
// model.
void ShopBackButton::OnBackClick() {
    switch (ShopStateManager::GetCurrentState()) {
        case ShopState::Weapons:
            if (LoadingManager* loading = LoadingManager::get()) loading->LoadPreviousScene();
            break;
        case ShopState::Details: ShopStateManager::UpdateState(ShopState::Weapons); break;
        case ShopState::ChooseSpray: ShopStateManager::UpdateState(ShopState::Details); break;
        case ShopState::Confirm: ShopStateManager::UpdateState(ShopState::ChooseSpray); break;
    }
}

}  // namespace kestrel
