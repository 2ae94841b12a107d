#pragma once

#include "engine/core/Component.h"
#include "engine/ui/events/EventHandlers.h"

namespace kestrel {

// Holds the trigger while pressed. Automatic weapons are fired by the controller while the button
// is held; a semi-automatic one fires once per press. A finger on the button also turns the view.
class FireButton : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }
};

}  // namespace kestrel
