/*
 * Flips a boolean on a left click and shows it by enabling or disabling the check mark graphic.
 */
#include "engine/ui/widgets/Toggle.h"

#include "engine/ui/events/PointerEventData.h"

namespace kestrel::engine {

void Toggle::Show() {
    if (Graphic* g = checkMark.Get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    Show();
}

void Toggle::SetIsOn(bool on) {
    // Setting the current state again is silent; otherwise the state is stored and shown before
    // listeners run.
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetCheckMark(Graphic* g) {
    checkMark.Reset(g);
    Show();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

}  // namespace kestrel::engine
