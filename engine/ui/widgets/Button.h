#pragma once

#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UiEvent.h"

namespace kestrel::engine {

// Calls its click actions when tapped while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // A tap from code: the actions run when the button is interactable.
    void Click();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace kestrel::engine
