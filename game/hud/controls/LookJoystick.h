#pragma once

#include "engine/core/Math.h"
#include "engine/ui/events/EventHandlers.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// The look area: a finger dragged over it turns the view. Each drag event replaces the look
// vector (events come one by one), and the controller takes it once per frame.
class LookJoystick : public SceneSingleton<LookJoystick>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
public:
    static constexpr float kSensitivityDivisor = 6;

    engine::Vector2 lookVector{0, 0};

    engine::Vector2 ConsumeLookVector();

    void OnPointerDown(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }
    void OnPointerUp(engine::PointerEventData&) override { lookVector = {0, 0}; }
};

}  // namespace kestrel
