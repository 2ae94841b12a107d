/*
 * Tracks press and hover from pointer events and tints a graphic to match. Each handler changes
 * its flag and then calls ApplyState, which works the state out afresh from the flags and the
 * interactable check, so no stored state can go stale.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Graphic.h"
#include "engine/ui/events/PointerEventData.h"

namespace kestrel::engine {

void Selectable::Awake() {
    // A graphic assigned before Awake is kept.
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
    ApplyState();
}

void Selectable::SetInteractable(bool v) {
    interactable = v;
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

Selectable::State Selectable::CurrentState() const {
    // The order sets the priority: disabled hides a press, and a press hides hovering.
    if (!IsInteractable()) return State::Disabled;
    if (pressed) return State::Pressed;
    if (hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint) return;
    switch (CurrentState()) {
        case State::Normal: g->SetTint(colors.normal); break;
        case State::Highlighted: g->SetTint(colors.highlighted); break;
        case State::Pressed: g->SetTint(colors.pressed); break;
        case State::Disabled: g->SetTint(colors.disabled); break;
    }
}

void Selectable::OnDisable() {
    // Cleared so that an old press or hover doesn't show when the widget is enabled again. The
    // tint goes back to plain white, not to colors.normal.
    pressed = hovered = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(Color(1, 1, 1, 1));
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    pressed = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyState();
}

}  // namespace kestrel::engine
