/*
 * Declares the panels of the paint shop, from the weapon list through a weapon's details and the
 * choice of a spray to its confirmation. The panels hold no pointers to one another. Moves between
 * screens go through ShopStateManager::UpdateState, and picks arrive through the listener
 * interfaces of PaintShopState.h, each interested panel keeping its own copy. A new panel that
 * needs the picked weapon, detail or spray therefore has to implement the matching interface and
 * store the value itself.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Texture.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/RawImage.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "game/combat/weapons/Weapon.h"
#include "game/foundation/UiPanel.h"
#include "game/menu/paint/PaintShopState.h"
#include "game/sprays/IOnOwnedSprayCountChange.h"

namespace kestrel {

// Forward declarations are enough here, since these types appear only behind shared_ptr, pointers
// and references. A source file that looks inside them needs their full definitions.
class SprayInfo;
class WeaponInfo;

// The number of paintable details of a weapon's model.
int DetailCount(const WeaponInfo& info);
// "Detail " and the detail's number from 1.
std::string DetailName(int detailIndex);

// A paint-shop panel: fades in over 0.25 s after 0.25 s, out over 0.25 s, clickable while shown.
class PaintPanel : public UiPanel {
public:
    static constexpr float kFade = 0.25f;
    // Takes the wanted visibility rather than toggling it, so a panel can pass the result of a
    // state comparison directly, as the side screens below do.
    void SetVisible(bool visible);
};

// One weapon of the list: its picture, name and the sprays on its details.
class ShopWeaponItem : public engine::Behaviour, public IOnShopSprayConfirmed {
public:
    void Setup(std::shared_ptr<WeaponInfo> weapon);
    void UpdateSprays();
    void OnClick();
    // The event carries neither weapon nor detail, so an item can't tell whether the change was
    // its own. It refreshes its sprays whenever a confirmation arrives.
    void OnShopSprayConfirmed() override { UpdateSprays(); }

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> weaponName;
    engine::Ref<engine::RectTransform> spraysHolder;
    engine::Ref<engine::GameObject> noSpraysText;
    // Supplies the picture for the spray at the given index under holder. Calling an unassigned
    // std::function throws std::bad_function_call, so this has to be set before it is first used.
    std::function<engine::RawImage*(engine::GameObject& holder, int index)> sprayTemplate;
    // Shared ownership keeps the weapon's data alive for as long as the item refers to it.
    std::shared_ptr<WeaponInfo> info;
};

class ShopWeaponsScreen : public PaintPanel, public IOnShopStateChanged {
public:
    void Start() override;
    void OnShopStateChanged(ShopState state) override;

    engine::Ref<engine::RectTransform> weaponsHolder;
    std::vector<std::shared_ptr<WeaponInfo>> weapons;
    // Returns the list item for a weapon's index under holder. Like the item's own sprayTemplate,
    // it has to be assigned before the first call.
    std::function<ShopWeaponItem*(engine::GameObject& holder, int index)> itemTemplate;
};

class ShopSideWeaponsScreen : public PaintPanel, public IOnShopStateChanged {
public:
    // Visible in Weapons alone. Any of the other three states passes false and hides the panel.
    void OnShopStateChanged(ShopState state) override { SetVisible(state == ShopState::Weapons); }
};

// The 3D preview of the picked weapon, drawn by its own camera into a render texture.
class ShopDetailsScreen : public PaintPanel,
                          public IOnShopStateChanged,
                          public IOnShopWeaponSelected,
                          public IOnShopSprayConfirmed {
public:
    void OnShopStateChanged(ShopState state) override;
    // Only remembers the pick. Neither the preview nor the visibility changes here, as those
    // belong to ShowWeapon and the state change.
    void OnShopWeaponSelected(std::shared_ptr<WeaponInfo> info) override { selectedWeapon = std::move(info); }
    void OnShopSprayConfirmed() override;
    void ShowWeapon();
    void OnResetWeaponRotationClicked();
    void OnShareClicked();
    // Leaves by changing the shared state instead of hiding this panel directly, so the side
    // screens listening for the same change switch along with it.
    void Close() { ShopStateManager::UpdateState(ShopState::Weapons); }

    engine::Ref<engine::GameObject> previewObj;
    // Shown only while the details are.
    engine::Ref<engine::GameObject> shareBtn;
    engine::Ref<engine::Transform> weaponHolder;
    engine::Ref<engine::RawImage> weaponImage;
    engine::Ref<engine::Camera> previewCam;
    // A little from above and in front of its left side.
    engine::Vector3 defaultWeaponRotation{12, 110, 0};
    std::shared_ptr<WeaponInfo> selectedWeapon;
    // Refers to the weapon object in the scene, while selectedWeapon above holds its data. The two
    // are set separately, so having a selected weapon doesn't imply that one is spawned.
    engine::Ref<Weapon> spawnedWeapon;
    bool savedVisible = true;
};

// Turns the preview by dragging over it; the turn slows down by itself.
class ShopDetailScreenTouchManager : public engine::Behaviour, public engine::IDragHandler {
public:
    static constexpr float kDamping = 3.f;

    void OnDrag(engine::PointerEventData& eventData) override;
    void Update() override;
    // Ends the motion without undoing it: the velocity becomes zero, but the weapon keeps the
    // rotation it has reached.
    void Stop() { angularVelocity = engine::Vector3(0.f); }
    // Refers to the live member, so a caller that needs the value from before a later drag, update
    // or Stop has to copy it.
    const engine::Vector3& AngularVelocity() const { return angularVelocity; }

    float touchForce = 1;
    // A plain Transform, not a physics body, which is why the turning speed is kept in this class.
    engine::Ref<engine::Transform> weaponRb;

private:
    engine::Vector3 angularVelocity{0.f};
};

class ShopSideDetailScreen : public PaintPanel,
                             public IOnShopStateChanged,
                             public IOnShopWeaponSelected,
                             public IOnShopWeaponSpawned,
                             public IOnShopSprayConfirmed {
public:
    // Choosing and confirming a spray are states of their own, so this list also goes away when
    // the player moves deeper, not only when leaving for the weapons.
    void OnShopStateChanged(ShopState state) override { SetVisible(state == ShopState::Details); }
    void OnShopWeaponSelected(std::shared_ptr<WeaponInfo> info) override { selectedWeaponInfo = std::move(info); }
    void OnShopWeaponSpawned(Weapon* weapon) override;
    // A confirmed spray changes what the rows show, so the list is filled again.
    void OnShopSprayConfirmed() override { Refill(); }
    void Refill();

    engine::Ref<engine::RectTransform> detailsHolder;
    // The spray comes as a raw const pointer and gives the callback no share in its ownership,
    // unlike the shared_ptr passed by the choose-spray screen's template.
    std::function<void(engine::GameObject& holder, int detailIndex, const SprayInfo* spray)> detailTemplate;
    std::shared_ptr<WeaponInfo> selectedWeaponInfo;
    engine::Ref<Weapon> selectedWeapon;
};

// The detail's material as it was before the paint shop touched it.
struct SavedDetailLook {
    // Shared ownership keeps the earlier texture alive even if the material lets go of it while
    // another is applied.
    std::shared_ptr<engine::Texture> texture;
    engine::Color color{1, 1, 1, 1};
    // The defaults describe an unmoved, unscaled texture: offset 0 and scale 1 on both axes.
    engine::Vector2 offset{0.f}, scale{1.f};
};

class ShopSideChooseSprayScreen : public PaintPanel,
                                  public IOnShopStateChanged,
                                  public IOnShopWeaponSelected,
                                  public IOnShopWeaponSpawned,
                                  public IOnShopWeaponDetailSelected,
                                  public IOnOwnedSprayCountChange {
public:
    static constexpr float kFlashTime = 0.4f;
    static constexpr int kFlashLoops = 5;

    void OnShopStateChanged(ShopState state) override;
    void OnShopWeaponSelected(std::shared_ptr<WeaponInfo> info) override { selectedWeaponInfo = std::move(info); }
    // Points the reference at the new weapon and does nothing else, replacing whichever weapon was
    // remembered before.
    void OnShopWeaponSpawned(Weapon* weapon) override { spawnedWeapon.Reset(weapon); }
    void OnShopWeaponDetailSelected(int detailIndex) override;
    void OnOwnedSprayCountChange(OwnedSprayData data) override;
    void FlashDetail();
    void OnSpraySelected(std::shared_ptr<SprayInfo> spray);
    void GoToShop();
    // Goes back one step, from state 2 to state 1, and itself leaves the stored weapon and detail
    // index unchanged.
    void Back() { ShopStateManager::UpdateState(ShopState::Details); }

    engine::Ref<engine::Text> detailText;
    engine::Ref<engine::RawImage> detailSprayImage;
    engine::Ref<engine::RectTransform> spraysHolder;
    engine::Ref<engine::GameObject> noSpraysLayout;
    engine::Ref<engine::GameObject> goToShopBtn;
    std::function<void(engine::GameObject& holder, int index, std::shared_ptr<SprayInfo> spray, int count)> sprayTemplate;
    std::shared_ptr<WeaponInfo> selectedWeaponInfo;
    // Counts from zero while the displayed name counts from one, so index 0 belongs to "Detail 1".
    int selectedDetailIndex = 0;
    engine::Ref<Weapon> spawnedWeapon;

private:
    void Refill();
};

class ShopSideConfirmScreen : public PaintPanel,
                              public IOnShopStateChanged,
                              public IOnShopWeaponSelected,
                              public IOnShopWeaponSpawned,
                              public IOnShopWeaponDetailSelected,
                              public IOnShopChooseSprayScreenSpraySelected {
public:
    void OnShopStateChanged(ShopState state) override;
    void OnShopWeaponSelected(std::shared_ptr<WeaponInfo> info) override { selectedWeapon = std::move(info); }
    void OnShopWeaponSpawned(Weapon* weapon) override { spawnedWeapon.Reset(weapon); }
    // Just stores the index. The texts and sliders are brought up to date separately through
    // UpdateInfo.
    void OnShopWeaponDetailSelected(int detailIndex) override { selectedDetailIndex = detailIndex; }
    void OnShopChooseSprayScreenSpraySelected(std::shared_ptr<SprayInfo> info) override { selectedSpray = std::move(info); }
    void UpdateInfo();
    void OnPositionChanged(float value);
    void OnSizeChanged(float value);
    void OnConfirmClicked();
    void ResetWeaponSpray();
    // Changes only the state and resets no field itself. It goes from Confirm straight to Details,
    // passing over the spray choice.
    void ClearDetail() { ShopStateManager::UpdateState(ShopState::Details); }
    // Goes back a single step to the spray choice. The call itself leaves selectedSpray set, and
    // the next announced pick replaces it.
    void ClearSpray() { ShopStateManager::UpdateState(ShopState::ChooseSpray); }

    engine::Ref<engine::Text> detailText;
    engine::Ref<engine::RawImage> sprayImage;
    engine::Ref<engine::Slider> positionSlider;
    engine::Ref<engine::Slider> sizeSlider;
    engine::Ref<engine::Text> positionSliderValue;
    engine::Ref<engine::Text> sizeSliderValue;
    std::shared_ptr<WeaponInfo> selectedWeapon;
    int selectedDetailIndex = 0;
    std::shared_ptr<SprayInfo> selectedSpray;
    engine::Ref<Weapon> spawnedWeapon;
    SavedDetailLook saved;
    bool confirmClicked = false;
    bool savedVisible = true;
};

// The top bar's back button: one screen back, or out of the paint shop.
class ShopBackButton : public engine::Behaviour {
public:
    void OnBackClick();
};

}  // namespace kestrel
