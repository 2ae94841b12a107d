/*
 * Builds the object tree of the paint shop: the panels under one root and, outside the UI, a small
 * 3D rig whose camera draws into a texture that the details panel shows. The builders create
 * widgets, hand them to the screen components through their Ref fields and wire the taps; the
 * screens decide from ShopState what is visible. List contents are not made here but later,
 * through the template functions stored in the screens, which add one row or cell for each call.
 * Taps that move the shop on raise their selection first and change the state second.
 */
#include "game/menu/paint/PaintShopScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/RectMask2D.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "game/catalogue/WeaponInfo.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/meta/SprayPicture.h"
#include "game/menu/paint/PaintShopScreens.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

namespace {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector3;
using M = MenuWidgets;
using W = UiWidgets;

// Taken off the height of both the main and the side box.
constexpr float kTop = 60;
constexpr float kSideWidth = 190;
// Three columns of 144 make the grid 432 units wide.
constexpr int kColumns = 3;
constexpr float kCellWidth = 144, kCellHeight = 96;
// Distance from one row to the next; the row itself is 6 lower, which leaves the gap.
constexpr float kRow = 50;
// The preview rig stands far below the (empty) world, alone in its camera's view.
constexpr Vector3 kRigPlace{0, -200, 0};

// Returns the content of the list, not the list, so that rows are put into the part that scrolls.
engine::RectTransform* Column(GameObject& parent, const std::string& name, const W::Box& box) {
    return M::VerticalList(parent, name, box)->Content();
}

// A column of fixed width along the right edge, as high as its parent less kTop.
W::Box SideBox() { return W::Box{{1, 0}, {1, 1}, {-M::kEdge, 8}, {kSideWidth, -kTop}, {1, 0}}; }
// Takes the width the side column leaves. The three edges are the margin on the left, the gap
// between the boxes and the margin on the right.
W::Box MainBox() { return W::Box{{0, 0}, {1, 1}, {M::kEdge, 8}, {-kSideWidth - 3 * M::kEdge, -kTop}, {0, 0}}; }

// A row of a side list: a picture, a caption and a tap.
GameObject& SideRow(GameObject& holder, const std::string& name, int index, const SprayInfo* spray,
                    const std::string& caption, std::function<void()> onTap) {
    // Rows are placed by index, counted down from the top: index 0 starts at -2, index 2 at -102,
    // each 44 high.
    GameObject& row = W::Node(holder, name, W::Box{{0, 1}, {1, 1}, {0, -float(index) * kRow - 2}, {-6, kRow - 6}, {0.5f, 1}});
    engine::Image* face = M::Face(row, M::kSecondaryColor);
    // A null spray is allowed and gives the empty square.
    SprayPicture::Show(SprayPicture::Add(row, "Picture", W::At({0, 0.5f}, {30, 0}, {34, 34})), spray);
    W::Label(row, "Caption", caption, 14, W::Box{{0, 0}, {1, 1}, {26, 0}, {-56, 0}}, TextAnchor::MiddleCenter, true);
    auto* button = row.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(std::move(onTap));
    // Asks for the height up to and including this row, so index 2 asks for 150. Rows made in
    // rising order leave the list at its full length.
    M::GrowList(holder, float(index + 1) * kRow);
    return row;
}

// Builds one cell of the weapon grid with empty contents; ShopWeaponItem::Setup fills in picture,
// name and sprays afterwards.
ShopWeaponItem* MakeWeaponItem(GameObject& holder, int index, const std::vector<std::shared_ptr<WeaponInfo>>& weapons) {
    // The middle of the cell. Index 4 is column 1 of row 1, so x is 1.5 * 144 = 216 and y is -1.5
    // * 96 = -144.
    const float x = (float(index % kColumns) + 0.5f) * kCellWidth, y = -(float(index / kColumns) + 0.5f) * kCellHeight;
    // The weapon id gives the cell a name that does not depend on its place; an index past the
    // list falls back to the number.
    const std::string id = index < static_cast<int>(weapons.size()) ? weapons[size_t(index)]->id : std::to_string(index);
    GameObject& cell = W::Node(holder, "PaintWeapon_" + id, W::At({0, 1}, {x, y}, {kCellWidth - 8, kCellHeight - 8}));
    engine::Image* face = M::Face(cell, M::kSecondaryColor);
    auto* item = cell.AddComponent<ShopWeaponItem>();
    GameObject& picture = W::Node(cell, "Picture", W::At({0.5f, 1}, {0, -4}, {120, 45}, {0.5f, 1}));
    item->image.Reset(picture.AddComponent<engine::Image>());
    // The button is on the cell, so the picture must not catch the tap.
    item->image->SetRaycastTarget(false);
    item->image->SetPreserveAspect(true);
    item->weaponName.Reset(W::Label(cell, "Name", "", 13, W::At({0.5f, 1}, {0, -52}, {140, 16}, {0.5f, 1}), TextAnchor::MiddleCenter, true));
    GameObject& sprays = W::Node(cell, "Sprays", W::Box{{0, 0}, {1, 0}, {0, 4}, {-8, 20}, {0.5f, 0}});
    item->spraysHolder.Reset(sprays.GetComponent<engine::RectTransform>());
    // Takes the same box as the spray pictures. UpdateSprays shows it only when it has placed no
    // picture, so the two do not overlap.
    GameObject& none = W::Node(cell, "NoSprays", W::Box{{0, 0}, {1, 0}, {0, 4}, {-8, 20}, {0.5f, 0}});
    M::StaticLabel(none, "Text", "No sprays", 11, W::Fill(), TextAnchor::MiddleCenter, false, W::kDimTextColor);
    item->noSpraysText.Reset(&none);
    // Pictures are 20 wide and 23 apart: i = 2 is placed at 12 + 46 = 58.
    item->sprayTemplate = [](GameObject& parent, int i) {
        return SprayPicture::Add(parent, "Spray" + std::to_string(i), W::At({0, 0.5f}, {12 + float(i) * 23, 0}, {20, 20}));
    };
    auto* button = cell.AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    button->onClick.AddListener(M::Call(item, &ShopWeaponItem::OnClick));
    // The integer division counts full rows first: index 4 gives 4 / 3 + 1 = 2 rows, a height of
    // 192.
    M::GrowList(holder, float(index / kColumns + 1) * kCellHeight);
    return item;
}

void BuildWeapons(GameObject& root) {
    GameObject& panel = M::Panel(root, "ShopWeaponsScreen");
    auto* screen = panel.AddComponent<ShopWeaponsScreen>();
    screen->weapons = WeaponsHolder::GetAll();
    screen->weaponsHolder.Reset(Column(panel, "WeaponsScroll", MainBox()));
    // The template captures its own copy of the list and not the screen, so it holds no pointer to
    // the component that stores it.
    auto weapons = screen->weapons;
    screen->itemTemplate = [weapons](GameObject& holder, int index) { return MakeWeaponItem(holder, index, weapons); };
    // The side panel of the weapon list holds nothing but a hint, since there are no details to
    // list before a weapon is picked.
    GameObject& side = M::Panel(root, "ShopSideWeaponsScreen");
    side.AddComponent<ShopSideWeaponsScreen>();
    GameObject& card = W::Node(side, "Hint", SideBox());
    W::Card(card);
    M::StaticLabel(card, "Text", "Pick a weapon, then one of its details and one of your sprays.", 14, W::Fill(12),
                   TextAnchor::MiddleCenter, false, W::kDimTextColor)
        ->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
}

// Builds the rig with holder, camera and two lights, then the image that shows what the camera
// sees. The render texture is the only link between the two halves; the screen gets references to
// the parts it has to move or switch.
void BuildPreview(GameObject& root, ShopDetailsScreen& screen) {
    GameObject* rig = GameObject::Create("PaintPreview");
    rig->GetTransform()->SetPosition(kRigPlace);
    GameObject* holder = GameObject::Create("WeaponHolder", rig->GetTransform());
    GameObject* cameraObject = GameObject::Create("PreviewCamera", rig->GetTransform());
    // The holder is at the rig's origin, 3 units from the camera and so well inside the clip range
    // of 0.1 to 10.
    cameraObject->GetTransform()->SetLocalPosition({0, 0, -3});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // A starting value; ShowWeapon sets the size again by weapon type.
    camera->SetOrthographicSize(0.55f);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(10);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // The same colour as the card behind the preview in BuildDetails, so the picture shows no
    // edge. Change both together.
    camera->SetBackgroundColor({0.1f, 0.11f, 0.15f, 1});
    auto texture = engine::Texture::CreateRenderTarget(960, 600);
    camera->SetTargetTexture(texture);
    GameObject* light = GameObject::Create("PreviewLight", rig->GetTransform());
    light->GetTransform()->SetLocalRotation(engine::math::Euler(40, 30, 0));
    auto* sun = light->AddComponent<engine::Light>();
    sun->SetType(engine::LightType::Directional);
    sun->SetIntensity(1.5f);
    // A weaker light from another side, so that parts turned away from the main light do not go
    // dark.
    GameObject* fill = GameObject::Create("PreviewFill", rig->GetTransform());
    fill->GetTransform()->SetLocalRotation(engine::math::Euler(10, -140, 0));
    auto* fillLight = fill->AddComponent<engine::Light>();
    fillLight->SetType(engine::LightType::Directional);
    fillLight->SetIntensity(0.7f);
    screen.previewObj.Reset(rig);
    screen.weaponHolder.Reset(holder->GetTransform());
    screen.previewCam.Reset(camera);
    // Off until ShopDetailsScreen::OnShopStateChanged switches it on, so the camera does not draw
    // while the weapon list is open.
    rig->SetActive(false);

    // Room for the hint above and the reset button below.
    GameObject& frame = W::Node(root, "PreviewFrame", W::Box{{0, 0}, {1, 1}, {0, 11}, {-16, -66}});
    // The screen slides this image by its anchored position and brings it back to 0, 0. The frame
    // around it keeps the layout offsets out of those tweens.
    GameObject& image = W::Node(frame, "WeaponPreview", W::Fill());
    auto* raw = image.AddComponent<engine::RawImage>();
    raw->SetTexture(texture);
    // Unlike the spray pictures this image has to catch the pointer, or drags would not reach the
    // touch manager on the same object.
    raw->SetRaycastTarget(true);
    screen.weaponImage.Reset(raw);
    auto* touch = image.AddComponent<ShopDetailScreenTouchManager>();
    // The drag lands on the flat image but turns the 3D holder, which carries the weapon model.
    touch->weaponRb.Reset(holder->GetTransform());
}

// Builds the preview with its buttons on the main side and the list of details on the other. They
// are separate panels with separate screen components.
void BuildDetails(GameObject& root) {
    GameObject& panel = M::Panel(root, "ShopDetailsScreen");
    auto* screen = panel.AddComponent<ShopDetailsScreen>();
    GameObject& area = W::Node(panel, "PreviewArea", MainBox());
    W::Card(area, {0.1f, 0.11f, 0.15f, 1});
    BuildPreview(area, *screen);
    M::TextButton(area, "PaintResetRotationButton", "RESET VIEW", W::At({0.5f, 0}, {0, 4}, {150, 34}, {0.5f, 0}), false,
                  M::Call(screen, &ShopDetailsScreen::OnResetWeaponRotationClicked), 13);
    engine::Button* share = M::TextButton(area, "PaintShareButton", "SHARE", W::At({1, 0}, {-6, 4}, {96, 34}, {1, 0}), false,
                                          M::Call(screen, &ShopDetailsScreen::OnShareClicked), 13);
    // Kept as an object because the screen switches the button on in the Details state only,
    // although the preview stays up in the later states.
    screen->shareBtn.Reset(share->GetGameObject());
    M::StaticLabel(area, "DragHint", "Drag to turn the weapon", 12, W::At({0.5f, 1}, {0, -6}, {260, 18}, {0.5f, 1}),
                   TextAnchor::MiddleCenter, false, W::kDimTextColor);

    GameObject& side = M::Panel(root, "ShopSideDetailScreen");
    auto* details = side.AddComponent<ShopSideDetailScreen>();
    M::StaticLabel(side, "Title", "DETAILS", 14, W::At({1, 1}, {-M::kEdge - kSideWidth / 2, -kTop + 14}, {kSideWidth, 20}),
                   TextAnchor::MiddleCenter, true, W::kDimTextColor);
    details->detailsHolder.Reset(Column(side, "DetailsScroll", SideBox()));
    // Makes one row for a paintable detail; the index is captured by value because the tap comes
    // long after this call.
    details->detailTemplate = [](GameObject& holder, int detail, const SprayInfo* spray) {
        SideRow(holder, "PaintDetail_" + std::to_string(detail), detail, spray, DetailName(detail), [detail] {
            // The first tap moves the state on, so a second one while the panel is still fading is
            // dropped.
            if (!ShopStateManager::NowIs(ShopState::Details)) return;
            // The index has to arrive before the state changes: the chooser reads it as it opens,
            // to show the spray now on that detail and to flash it.
            Util::Raise<IOnShopWeaponDetailSelected>([detail](IOnShopWeaponDetailSelected& l) { l.OnShopWeaponDetailSelected(detail); });
            ShopStateManager::UpdateState(ShopState::ChooseSpray);
        });
    };
}

// Builds the chooser: the chosen detail on top, the owned sprays below it and two buttons at the
// foot.
void BuildChooseSpray(GameObject& root) {
    GameObject& side = M::Panel(root, "ShopSideChooseSprayScreen");
    auto* screen = side.AddComponent<ShopSideChooseSprayScreen>();
    GameObject& column = W::Node(side, "Column", SideBox());
    W::Card(column);
    GameObject& detail = W::Node(column, "DetailSpray", W::Box{{0, 1}, {1, 1}, {0, -6}, {-12, 44}, {0.5f, 1}});
    engine::Image* face = M::Face(detail, M::kSecondaryColor);
    screen->detailSprayImage.Reset(SprayPicture::Add(detail, "Picture", W::At({0, 0.5f}, {24, 0}, {36, 36})));
    screen->detailText.Reset(W::Label(detail, "DetailName", "Detail 1", 15, W::Box{{0, 0}, {1, 1}, {26, 0}, {-56, 0}},
                                      TextAnchor::MiddleCenter, true));
    // The detail row is a button too; a tap repeats the flash that shows which part of the weapon
    // is meant.
    auto* flash = detail.AddComponent<engine::Button>();
    flash->SetTargetGraphic(face);
    flash->onClick.AddListener(M::Call(screen, &ShopSideChooseSprayScreen::FlashDetail));
    // Leaves 46 units at the foot for the buttons (6 + 34) and 54 at the top for the detail row (6
    // + 44), 100 in all.
    const W::Box list{{0, 0}, {1, 1}, {0, 46}, {-8, -100}, {0.5f, 0}};
    screen->spraysHolder.Reset(Column(column, "SpraysScroll", list));
    GameObject& none = W::Node(column, "NoSpraysLayout", W::At({0.5f, 0.5f}, {0, 0}, {kSideWidth - 20, 60}));
    M::StaticLabel(none, "Text", "No sprays yet: open cases or visit the market", 13, W::Fill(), TextAnchor::MiddleCenter, false,
                   W::kDimTextColor)
        ->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
    // Refill shows this text in the middle of the list while the stock is empty.
    screen->noSpraysLayout.Reset(&none);
    // The row taps capture this Ref and test it before use, so a tap does nothing once the screen
    // is gone.
    engine::Ref<ShopSideChooseSprayScreen> ref(screen);
    screen->sprayTemplate = [ref](GameObject& holder, int index, std::shared_ptr<SprayInfo> spray, int count) {
        // A null spray still gets a row, named by its index and with the empty square;
        // OnSpraySelected ignores a tap on it.
        const std::string id = spray ? spray->name : "missing" + std::to_string(index);
        SideRow(holder, "PaintSpray_" + id, index, spray.get(), "x" + std::to_string(count), [ref, spray] {
            if (ref) ref->OnSpraySelected(spray);
        });
    };
    auto* shop = M::TextButton(column, "PaintGoToShopButton", "MARKET", W::At({1, 0}, {-6, 6}, {84, 34}, {1, 0}), false,
                               M::Call(screen, &ShopSideChooseSprayScreen::GoToShop), 12);
    screen->goToShopBtn.Reset(shop->GetGameObject());
    M::TextButton(column, "PaintChooseBackButton", "BACK", W::At({0, 0}, {6, 6}, {84, 34}, {0, 0}), false,
                  M::Call(screen, &ShopSideChooseSprayScreen::Back), 12);
}

// Builds the last step: detail name, spray picture, the two sliders with their values, and the
// buttons to apply or go back.
void BuildConfirm(GameObject& root) {
    GameObject& side = M::Panel(root, "ShopSideConfirmScreen");
    auto* screen = side.AddComponent<ShopSideConfirmScreen>();
    GameObject& column = W::Node(side, "Column", SideBox());
    W::Card(column);
    screen->detailText.Reset(W::Label(column, "DetailName", "Detail 1", 16, W::At({0.5f, 1}, {0, -18}, {170, 22}),
                                      TextAnchor::MiddleCenter, true));
    screen->sprayImage.Reset(SprayPicture::Add(column, "Spray", W::At({0.5f, 1}, {0, -36}, {70, 70}, {0.5f, 1})));
    // Makes a caption and a value on one line at y and the slider 20 below. The value label is
    // handed back through the last parameter, the slider as the result.
    auto slider = [&](const char* name, const char* caption, float y, float min, float max, engine::Ref<engine::Text>& value) {
        M::StaticLabel(column, std::string(name) + "Caption", caption, 12, W::At({0, 1}, {10, y}, {90, 18}, {0, 0.5f}),
                       TextAnchor::MiddleLeft, true, W::kDimTextColor);
        value.Reset(W::Label(column, std::string(name) + "Value", "0.00", 12, W::At({1, 1}, {-10, y}, {60, 18}, {1, 0.5f}),
                             TextAnchor::MiddleRight, true));
        return W::Slider(column, name, W::At({0.5f, 1}, {0, y - 20}, {kSideWidth - 24, 20}), min, max);
    };
    // Runs from 0 to 1 and is used as the texture offset on both axes.
    engine::Slider* position = slider("PositionSlider", "POSITION", -126, 0, 1, screen->positionSliderValue);
    // Has 1 in its middle, the value UpdateInfo starts from. OnSizeChanged turns the range 0.5 to
    // 1.5 into a texture scale of 1.5 down to 0.5.
    engine::Slider* size = slider("SizeSlider", "SIZE", -172, 0.5f, 1.5f, screen->sizeSliderValue);
    screen->positionSlider.Reset(position);
    screen->sizeSlider.Reset(size);
    engine::Ref<ShopSideConfirmScreen> ref(screen);
    // The sliders act on the model as they move, so the player sees the result before applying it.
    position->onValueChanged.AddListener([ref](float v) { if (ref) ref->OnPositionChanged(v); });
    size->onValueChanged.AddListener([ref](float v) { if (ref) ref->OnSizeChanged(v); });
    M::TextButton(column, "PaintConfirmButton", "APPLY", W::At({1, 0}, {-6, 6}, {94, 38}, {1, 0}), true,
                  M::Call(screen, &ShopSideConfirmScreen::OnConfirmClicked), 14);
    M::TextButton(column, "PaintClearSprayButton", "BACK", W::At({0, 0}, {6, 6}, {74, 38}, {0, 0}), false,
                  M::Call(screen, &ShopSideConfirmScreen::ClearSpray), 12);
}

}  // namespace

// Opens no panel itself: ShopWeaponsScreen::Start sets the Weapons state, and that brings up the
// first one.
void PaintShopScene::Build() {
    GameObject& root = M::SceneRoot("WeaponPaint");
    BuildDetails(root);
    BuildWeapons(root);
    BuildChooseSpray(root);
    BuildConfirm(root);
    // Placed on the root and not on a panel, so one close button serves every state; OnBackClick
    // picks the step.
    auto* back = root.AddComponent<ShopBackButton>();
    M::CloseButton(root, M::Call(back, &ShopBackButton::OnBackClick));
    M::Title(root, "PAINT SHOP");
}

}  // namespace kestrel
