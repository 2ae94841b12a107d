/*
 * Applies the player's saved size, position and opacity to one control. In a match it does so once
 * at start, leaves a ControlOpacity behind and destroys itself. In the customization scene it
 * stays, strips the control's game behaviour at wake-up, and lets clicks and drags select and move
 * the control for the editor layout. Edits live only in the transform and canvas group until they
 * are confirmed, when they are read back from there and saved.
 */
#include "game/hud/customization/ControlManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/OnScreenStick.h"
#include "game/catalogue/MapsManager.h"
#include "game/hud/bomb/BombButton.h"
#include "game/hud/bomb/DefuseButton.h"
#include "game/hud/controls/ControlLayout.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/hud/controls/MoveJoystick.h"
#include "game/hud/controls/ScreenHelper.h"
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
#include "game/hud/customization/ControlsButtonEditorLayout.h"
#include "game/hud/customization/ControlsCustomizationData.h"
#include "game/hud/shop/GameShopButton.h"

namespace kestrel {

namespace {

// Destroys only the component, so the control's object and picture stay; a missing component is
// ignored.
template <class T>
void Remove(engine::GameObject& go) {
    if (T* component = go.GetComponent<T>()) engine::Destroy(component);
}

// The root canvas comes first, since ScreenHelper knows only the first canvas.
engine::Vector2 CanvasOf(const engine::RectTransform* rect) {
    if (rect)
        if (engine::Canvas* canvas = rect->RootCanvas()) return canvas->Size();
    return {ScreenHelper::GetScreenWidth(), ScreenHelper::GetScreenHeight()};
}

}  // namespace

bool ControlManager::InEditor() {
    const engine::Scene* scene = engine::Engine::Get().ActiveScene();
    return scene && scene->BuildIndex() == MapsManager::GetSceneIndexOfMap(Map::ControlsCustomization);
}

void ControlManager::Awake() {
    UiPanel::Awake();
    editing = InEditor();
    // Before any game behaviour wakes up to its first frame (gun game would remove some controls).
    if (editing) StripGameBehaviour();
}

void ControlManager::StripGameBehaviour() {
    engine::GameObject& go = *GetGameObject();
    switch (control) {
        case Control::Move:
            Remove<MoveJoystick>(go);
            Remove<engine::OnScreenStick>(go);
            break;
        case Control::FireLeft:
        case Control::FireRight: Remove<FireButton>(go); break;
        case Control::Reload: Remove<ReloadButton>(go); break;
        case Control::FlipWeapon: Remove<FlipWeaponButton>(go); break;
        case Control::Aim: Remove<AimButton>(go); break;
        case Control::Knife: Remove<KnifeButton>(go); break;
        case Control::Grenade: Remove<GrenadeButton>(go); break;
        case Control::Pose: Remove<PoseButton>(go); break;
        case Control::InspectWeapon: Remove<InspectWeaponButton>(go); break;
        case Control::PlantDefuse:
            // One tile stands for both: the defuse twin sits on the same place.
            if (go.GetComponent<DefuseButton>()) {
                // The whole object goes, so the canvas group below needs no changes.
                engine::Destroy(&go);
                return;
            }
            Remove<BombButton>(go);
            break;
        case Control::Jump: Remove<JumpButton>(go); break;
        case Control::Shop: Remove<GameShopButton>(go); break;
        case Control::PickUpWeapon: Remove<PickUpWeaponButton>(go); break;
    }
    // Hidden controls (plant, pick-up, shop) are shown and every control takes touches.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void ControlManager::Start() {
    if (editing && !buttonEditorLayout)
        buttonEditorLayout.Reset(engine::Engine::Get().FindObjectOfType<ControlsButtonEditorLayout>(true));
    // Size goes before position, because the clamp in SetPosition uses the scale already applied.
    SetSize(ControlsCustomizationData::GetControlSize(control));
    SetPosition(ControlsCustomizationData::GetControlPos(control));
    const float opacity = ControlsCustomizationData::GetControlOpacity(control);
    if (editing) {
        // Set outright rather than multiplied, so a control that starts at alpha 0 becomes visible
        // for editing.
        SetOpacity(opacity);
        return;
    }
    // Controls that show, hide or dim themselves keep the player's opacity for the match;
    // hidden ones (plant, pick-up, shop) stay hidden until they apply.
    GetGameObject()->AddComponent<ControlOpacity>()->opacity = opacity;
    // Multiplying keeps hidden controls hidden: at opacity 0.5 an alpha of 1 becomes 0.5, while 0
    // stays 0.
    if (canvasGroup) canvasGroup->SetAlpha(canvasGroup->Alpha() * opacity);
    // Removes this component only; the control itself plays on with the layout just applied.
    engine::Destroy(this);
}

float ControlManager::Opacity() const {
    return canvasGroup ? canvasGroup->Alpha() : 1.f;
}

// One axis is enough, as SetSize gives all three the same scale.
float ControlManager::Size() const {
    return GetTransform()->LocalScale().x;
}

engine::Vector2 ControlManager::Position() const {
    return rectTransform ? rectTransform->AnchoredPosition() : engine::Vector2(0);
}

void ControlManager::SetOpacity(float opacity) {
    if (canvasGroup) canvasGroup->SetAlpha(opacity);
}

void ControlManager::SetSize(float size) {
    GetTransform()->SetLocalScale({size, size, size});
    // A larger control may now reach past an edge.
    if (rectTransform) SetPosition(Position());
}

// Start, resizing, dragging and reset all place the control through here, so each result is
// clamped for the current size and canvas.
void ControlManager::SetPosition(engine::Vector2 position) {
    if (!rectTransform) return;
    rectTransform->SetAnchoredPosition(ControlLayout::Clamp(control, position, Size(), CanvasOf(rectTransform.Get())));
}

// Saves what is on screen, so a position that was clamped is stored clamped.
void ControlManager::OnControlsCustomizationConfirmed() {
    ControlsCustomizationData::SaveControlPos(control, Position());
    ControlsCustomizationData::SaveControlOpacity(control, Opacity());
    ControlsCustomizationData::SaveControlSize(control, Size());
}

void ControlManager::OnControlsCustomizationReset() {
    // Back to normal size first; otherwise the default position would be clamped for the old size.
    // Nothing is saved until the player confirms.
    SetSize(1);
    SetOpacity(1);
    SetPosition(ControlsCustomizationData::GetDefaultPos(control));
}

void ControlManager::Select() {
    if (ControlsButtonEditorLayout* layout = buttonEditorLayout.Get()) layout->SetControlManager(this);
}

void ControlManager::OnPointerClick(engine::PointerEventData&) {
    if (editing) Select();
}

void ControlManager::OnBeginDrag(engine::PointerEventData&) {
    if (!editing) return;
    dragging = true;
    // Dragging also selects, so the editor layout works on the control being moved without a click
    // first.
    Select();
}

void ControlManager::OnDrag(engine::PointerEventData& eventData) {
    if (!editing) return;
    const float unit = ScreenHelper::GetScreenUnitInPx();
    if (unit <= 0) return;
    // The drag comes in screen pixels and the position is in canvas units: 30 pixels at a scale of
    // 1.5 move the control by 20 units.
    SetPosition(Position() + eventData.delta / unit);
}

void ControlManager::OnEndDrag(engine::PointerEventData&) {
    dragging = false;
}

}  // namespace kestrel
