/*
 * Declares a slider whose value, range and direction are its only state besides the two optional
 * rectangles. Every change of value passes through Set, which cleans, stores and redraws before it
 * notifies, so listeners that read the slider see the new value. Pressed and disabled looks come
 * from Selectable.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UiEvent.h"

namespace kestrel::engine {

// A value between min and max set by pressing or dragging along the track. The fill rectangle
// stretches to the value and the handle sits on it (both by their anchors inside their parents).
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Fires only when the cleaned value differs from the stored one, so dragging within one
    // whole-number step is silent.
    UiEvent<float> onValueChanged;

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(math::Lerp(minValue, maxValue, n)); }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Fits the current value into the new range and notifies if that changes it.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return direction; }
    void SetDirection(Direction d);

    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    // Even the smallest movement of the finger should move the handle.
    bool UseDragThreshold() const override { return false; }

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    // Index into a Vector2: 0 is x, 1 is y.
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
};

}  // namespace kestrel::engine
