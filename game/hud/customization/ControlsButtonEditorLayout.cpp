/*
 * Keeps the panel and the chosen control in step through the editor state. Choosing a control
 * stores it and moves the state to SetupButton; the announcement comes back as a callback, and
 * SetVisible then fills the title and sliders from the control. Slider changes flow the other way,
 * from the slider's value into the control. Closing only changes the state, so the panel hides by
 * the same callback.
 */
#include "game/hud/customization/ControlsButtonEditorLayout.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Slider.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ScreenHelper.h"
#include "game/hud/customization/ControlManager.h"
#include "game/hud/customization/ControlsCustomizationStateManager.h"

namespace kestrel {

void ControlsButtonEditorLayout::Start() {
    SetVisible(ControlsCustomizationStateManager::NowIs(ControlsCustomizationState::SetupButton));
}

void ControlsButtonEditorLayout::SetVisible(bool visible) {
    Util::SetVisibleAndClickable(canvasGroup.Get(), visible);
    if (!visible) return;
    // Hiding keeps the selection, and showing without one leaves the title and sliders as they
    // were.
    ControlManager* selected = selectedControlManager.Get();
    if (!selected) return;
    if (engine::Text* title = titleText.Get()) title->SetText(std::string(ControlName(selected->control)));
    // Set without notifying, so filling a slider does not run its change listener and write the
    // value back to the control.
    if (engine::Slider* slider = opacitySlider.Get()) slider->SetValueWithoutNotify(selected->Opacity());
    if (engine::Slider* slider = sizeSlider.Get()) slider->SetValueWithoutNotify(selected->Size());
}

void ControlsButtonEditorLayout::OnControlsCustomizationStateChanged(ControlsCustomizationState newState) {
    SetVisible(newState == ControlsCustomizationState::SetupButton);
}

void ControlsButtonEditorLayout::OnControlsCustomizationReset() {
    if (engine::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(kDefaultPosition);
}

void ControlsButtonEditorLayout::OnDrag(engine::PointerEventData& eventData) {
    const float unit = ScreenHelper::GetScreenUnitInPx();
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect || unit <= 0) return;
    // The delta is in pixels, the position in screen units: at 2 pixels per unit a drag of 30
    // moves the panel by 15.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + eventData.delta / unit);
}

void ControlsButtonEditorLayout::OnOpacityChange() {
    ControlManager* selected = selectedControlManager.Get();
    engine::Slider* slider = opacitySlider.Get();
    if (selected && slider) selected->SetOpacity(slider->Value());
}

void ControlsButtonEditorLayout::OnSizeChange() {
    ControlManager* selected = selectedControlManager.Get();
    engine::Slider* slider = sizeSlider.Get();
    if (selected && slider) selected->SetSize(slider->Value());
}

void ControlsButtonEditorLayout::Close() {
    ControlsCustomizationStateManager::UpdateState(ControlsCustomizationState::Main);
}

void ControlsButtonEditorLayout::SetControlManager(ControlManager* controlManager) {
    // Stored before the state changes, because SetVisible reads the selection during the
    // announcement.
    selectedControlManager.Reset(controlManager);
    ControlsCustomizationStateManager::UpdateState(ControlsCustomizationState::SetupButton);
}

}  // namespace kestrel
