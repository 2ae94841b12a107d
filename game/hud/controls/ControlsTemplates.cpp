/*
 * Assembles the touch controls from ControlsArt pieces and the components that answer them.
 * RegisterControlsTemplates registers two sets by name, and BuildTouchControls adds a
 * JoysticksCreator that knows both names and instantiates one when it wakes. So the templates must
 * be registered before that happens. Both sets come from BuildControlSet, where the order of the
 * calls decides what lies in front.
 */
#include "game/hud/controls/ControlsTemplates.h"

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/OnScreenStick.h"
#include "game/catalogue/PictureLoader.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/controls/ControlsArt.h"
#include "game/hud/controls/JoysticksCreator.h"
#include "game/hud/controls/LookJoystick.h"
#include "game/hud/controls/MoveJoystick.h"
#include "game/hud/controls/TouchControlsPoller.h"
#include "game/hud/controls/buttons/AimButton.h"
#include "game/hud/controls/buttons/FireButton.h"
#include "game/hud/controls/buttons/FlipWeaponButton.h"
#include "game/hud/controls/buttons/GrenadeButton.h"
#include "game/hud/controls/buttons/InspectWeaponButton.h"
#include "game/hud/controls/buttons/JumpButton.h"
#include "game/hud/controls/buttons/KnifeButton.h"
#include "game/hud/controls/buttons/PickUpWeaponButton.h"
#include "game/hud/controls/buttons/ReloadButton.h"
#include "game/hud/controls/pose/PoseButton.h"
#include "game/hud/controls/pose/PoseSelector.h"

namespace kestrel {

namespace icons = content::icons;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Fits the move zone's 136-unit height with 3 units to spare above and below.
constexpr float kStickBaseSize = 130;
constexpr float kStickKnobSize = 56;
constexpr float kStickRange = 50;
constexpr float kPoseChoiceSize = 56;
constexpr float kPoseChoiceGap = 6;

void FillParent(GameObject& root) {
    auto* rect = root.GetComponent<RectTransform>();
    // A root that already has a rectangle keeps it and is only stretched; anchors on opposite
    // corners with a zero size delta make it exactly as large as its parent.
    if (!rect) rect = root.AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
}

// Drags anywhere that is not a control turn the view.
void BuildLookArea(GameObject& root) {
    GameObject* area = ControlsArt::Fill(root, "LookArea")->GetGameObject();
    // Nothing is drawn, but the clear image is a raycast target, and without one the area would
    // receive no drags.
    ControlsArt::Picture(*area, {}, ControlsArt::kClear, true);
    area->AddComponent<LookJoystick>();
}

// The stick answers the whole corner zone; base and knob are drawn in its middle.
void BuildMoveStick(GameObject& root, bool pad) {
    GameObject* zone = ControlsArt::PlaceControl(root, Control::Move);
    ControlsArt::Picture(*zone, {}, ControlsArt::kClear, true);
    GameObject* base =
        ControlsArt::Node(*zone, "Base", {0.5f, 0.5f}, {0, 0}, Vector2(kStickBaseSize))->GetGameObject();
    // Neither base nor knob catches pointers, so a touch on them reaches the zone that carries the
    // stick. The base picture is all that differs between the two sets.
    ControlsArt::Picture(*base, pad ? icons::kRoundedButton : icons::kStickBase, ControlsArt::kStickBase,
                         false);
    RectTransform* knob = ControlsArt::Node(*zone, "Knob", {0.5f, 0.5f}, {0, 0}, Vector2(kStickKnobSize));
    ControlsArt::Picture(*knob->GetGameObject(), icons::kStickKnob, ControlsArt::kStickKnob, false);
    auto* stick = zone->AddComponent<engine::OnScreenStick>();
    stick->SetMovementRange(kStickRange);
    stick->SetKnob(knob);
    zone->AddComponent<MoveJoystick>();
}

void BuildPickUp(GameObject& root) {
    GameObject* go =
        ControlsArt::RoundControl(root, Control::PickUpWeapon, icons::kPickUp, ControlsArt::kFace, true);
    // Replaces the circle that Dress put on the face; this control is 64 by 48 units, not square.
    go->GetComponent<engine::Image>()->SetSprite(PictureLoader::Load(icons::kRoundedButton));
    // Hidden until a dropped weapon is in reach.
    auto* group = go->GetComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    // Alpha zero only makes the button invisible; with raycasts left on it would still swallow
    // touches meant for the look area behind it.
    group->SetBlocksRaycasts(false);
    // The button gets the picture, not the face; the halo follows its sprite through IconHaloView.
    go->AddComponent<PickUpWeaponButton>()->weaponImage.Reset(ControlsArt::IconOf(*go));
}

void BuildPoseButton(GameObject& root) {
    GameObject* go = ControlsArt::PlaceControl(root, Control::Pose);
    // The touch target sits on the control itself and the visible face on a child with a canvas
    // group of its own, so the face can fade apart from the group that PlaceControl added.
    ControlsArt::Picture(*go, {}, ControlsArt::kClear, true);
    GameObject* face = ControlsArt::Fill(*go, "Face")->GetGameObject();
    auto* faceGroup = face->AddComponent<engine::CanvasGroup>();
    ControlsArt::Dress(*face, icons::kPoseNormal, ControlsArt::kFace);
    auto* button = go->AddComponent<PoseButton>();
    button->face.Reset(faceGroup);
    // The face was dressed, not the control, so the picture is a child of the face.
    button->poseImage.Reset(ControlsArt::IconOf(*face));
    button->normalPose = PictureLoader::Load(icons::kPoseNormal);
    button->runPose = PictureLoader::Load(icons::kPoseRun);
    button->sitPose = PictureLoader::Load(icons::kPoseSit);
}

RectTransform* PoseChoice(GameObject& selector, const char* name, float anchorY, const char* icon) {
    RectTransform* rect =
        ControlsArt::Node(selector, name, {0.5f, anchorY}, {0, 0}, Vector2(kPoseChoiceSize));
    // The pivot has to equal the anchor for a zero offset to lie flush with the panel: 1 touches
    // the top edge, 0.5 is centred, 0 touches the bottom. With a centred pivot the top choice
    // would stick out by half its size, 28 units.
    rect->SetPivot({0.5f, anchorY});
    rect->SetAnchoredPosition({0, 0});
    ControlsArt::Dress(*rect->GetGameObject(), icon, ControlsArt::kFace);
    // Dress makes the face a pointer target; turned off here, touches go through to the panel,
    // which carries the PoseSelector.
    rect->GetGameObject()->GetComponent<engine::Image>()->SetRaycastTarget(false);
    return rect;
}

// Run on top, stand in the middle over the pose button, crouch below; it hangs from the screen's
// bottom so that its anchored height is its bottom edge.
void BuildPoseSelector(GameObject& root) {
    const ControlPlacement& pose = ControlLayout::Of(Control::Pose);
    // 3 * 56 + 2 * 6 = 180 units, so the flush top, middle and bottom choices end up exactly one
    // gap of 6 apart.
    const float height = 3 * kPoseChoiceSize + 2 * kPoseChoiceGap;
    // Adding half the size is right only because the pose button is anchored and pivoted at the
    // lower left: {212, 112} plus half of 60 gives {242, 142}. For a control hung from the right
    // or the top, the half would have to be subtracted on that axis.
    const Vector2 buttonCentre = pose.defaultPosition + 0.5f * pose.size;
    RectTransform* rect =
        ControlsArt::Node(root, "PoseSelector", {0, 0}, {0, 0}, {kPoseChoiceSize + 8, height});
    rect->SetPivot({0.5f, 0});
    // The bottom edge lies at 142 - 90 = 52, which puts the middle choice's centre at 142, on the
    // centre of the pose button in its default place.
    rect->SetAnchoredPosition({buttonCentre.x, buttonCentre.y - 0.5f * height});
    GameObject* go = rect->GetGameObject();
    go->AddComponent<engine::CanvasGroup>();
    ControlsArt::Picture(*go, icons::kRoundedPanel, ControlsArt::kStickBase, true);
    auto* selector = go->AddComponent<PoseSelector>();
    selector->runPose.Reset(PoseChoice(*go, "Run", 1, icons::kPoseRun));
    selector->normalPose.Reset(PoseChoice(*go, "Normal", 0.5f, icons::kPoseNormal));
    selector->sitPose.Reset(PoseChoice(*go, "Sit", 0, icons::kPoseSit));
}

// Makes a round control with a Button and adds Action last, when the face, the picture and the
// Button are already on the object.
template <class Action>
void Tap(GameObject& root, Control control, const char* icon) {
    ControlsArt::RoundControl(root, control, icon, ControlsArt::kFace, true)->AddComponent<Action>();
}

void BuildControlSet(GameObject& root, bool pad) {
    FillParent(root);
    // The look area comes first so that the later siblings lie in front of it; built after them,
    // it would cover the controls and take their touches.
    BuildLookArea(root);
    BuildMoveStick(root, pad);
    // Fire controls get no Button, since FireButton handles press, release and drag itself.
    for (Control fire : {Control::FireLeft, Control::FireRight})
        ControlsArt::RoundControl(root, fire, icons::kFire, ControlsArt::kFireFace, false)
            ->AddComponent<FireButton>();
    Tap<AimButton>(root, Control::Aim, icons::kAim);
    Tap<ReloadButton>(root, Control::Reload, icons::kReload);
    Tap<FlipWeaponButton>(root, Control::FlipWeapon, icons::kFlip);
    Tap<KnifeButton>(root, Control::Knife, icons::kKnife);
    Tap<GrenadeButton>(root, Control::Grenade, icons::kGrenade);
    Tap<InspectWeaponButton>(root, Control::InspectWeapon, icons::kInspect);
    Tap<JumpButton>(root, Control::Jump, icons::kJump);
    BuildPickUp(root);
    BuildPoseButton(root);
    // Last, so the open selector lies over the pose button and its neighbours.
    BuildPoseSelector(root);
}

}  // namespace

// Creates no control itself: the creator picks a set by the player's setting and instantiates it
// under the holder, which covers the whole of uiRoot.
void BuildTouchControls(GameObject& uiRoot) {
    // The creator must see its fields when it wakes, also when called outside a template.
    engine::Engine::AwakeBatch batch;
    RectTransform* holder = ControlsArt::Fill(uiRoot, "Joysticks");
    auto* creator = holder->GetGameObject()->AddComponent<JoysticksCreator>();
    creator->joysticksWithButtons = kControlsWithButtons;
    creator->joysticksWithoutButtons = kControlsWithoutButtons;
    creator->joysticksHolder.Reset(holder->GetTransform());
}

void RegisterControlsTemplates(engine::Resources& resources) {
    resources.RegisterTemplate(kControlsWithoutButtons,
                               [](GameObject& root) { BuildControlSet(root, false); });
    resources.RegisterTemplate(kControlsWithButtons, [](GameObject& root) { BuildControlSet(root, true); });
    TouchControlsPoller::Install();
}

}  // namespace kestrel
