#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/events/UiEvent.h"

namespace kestrel::engine {

// A viewport over larger content, dragged by a finger. Released, the content keeps moving and slows
// down (inertia); past its edges it springs back (elastic) or stops at them (clamped). The content's
// anchored position stays free for code and tweens.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vector2> onValueChanged;

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* r) { content.Reset(r); }
    // The visible window (none: this object's rectangle).
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { viewport.Reset(r); }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool v) { horizontal = v; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool v) { vertical = v; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType m) { movementType = m; }
    float Elasticity() const { return elasticity; }
    void SetElasticity(float e) { elasticity = e; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool v) { inertia = v; }
    // Share of the velocity left after one second.
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float r) { decelerationRate = r; }
    const Vector2& Velocity() const { return velocity; }
    void SetVelocity(const Vector2& v) { velocity = v; }
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragging; }

    // 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move, after moving by `delta`, to be back inside its limits.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedOnAxis(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    Ref<RectTransform> content, viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    Vector2 velocity{0, 0};
    bool dragging = false;
    int dragPointer = 0;
    Vector2 pointerStartLocal{0, 0};
    Vector2 contentStartPosition{0, 0};
    Vector2 previousPosition{0, 0};
    bool hasPrevious = false;
};

}  // namespace kestrel::engine
