/*
 * Left clicks and calls from code share Click, which invokes onClick only while the button is
 * active, enabled and interactable.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/ui/events/PointerEventData.h"

namespace kestrel::engine {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Click();
}

}  // namespace kestrel::engine
