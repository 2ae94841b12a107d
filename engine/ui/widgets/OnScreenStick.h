#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventHandlers.h"

namespace kestrel::engine {

// A fixed joystick: the finger's offset from the centre of the rectangle over the movement range,
// clamped to the unit circle, with a dead zone; back to zero when the finger lifts. The knob (an
// optional child) follows the finger within the range.
class OnScreenStick : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // -1..1 on both axes.
    const Vector2& Value() const { return value; }
    float Horizontal() const { return value.x; }
    float Vertical() const { return value.y; }
    bool IsHeld() const { return pointerId != kNone; }

    // Radius in canvas units; 0 uses half the rectangle's smaller side.
    float MovementRange() const { return movementRange; }
    void SetMovementRange(float r) { movementRange = r; }
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float d) { deadZone = math::Clamp(d, 0.f, 0.99f); }
    RectTransform* Knob() const { return knob.Get(); }
    void SetKnob(RectTransform* k) { knob.Reset(k); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override { Release(); }

private:
    static constexpr int kNone = -1000;
    void Follow(const PointerEventData& eventData);
    void Release();
    float Range() const;

    Vector2 value{0, 0};
    float movementRange = 0;
    float deadZone = 0.1f;
    int pointerId = kNone;
    Ref<RectTransform> knob;
};

}  // namespace kestrel::engine
