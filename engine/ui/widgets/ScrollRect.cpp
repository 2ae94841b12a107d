/*
 * Moves a content rectangle behind a viewport and keeps it within limits. Drag events place the
 * content directly from the finger, while LateUpdate measures the velocity of that movement and,
 * once the drag ends, spends it on gliding or on the return to an edge. Both paths ask
 * CalculateOffset how far the content is out of bounds and apply the result through
 * SetContentAnchoredPosition. The normalized position is worked out from the same bounds, all in
 * the viewport's local space.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    Rect r = v ? v->LocalRect() : Rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    // Content corners in the viewport's space.
    Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const Vector2& corner : c->WorldCorners()) {
        Vector2 p = v->ScreenToLocal(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Bounds b{lo, hi};
    // Content smaller than the view behaves as if it were as large, around its pivot.
    Bounds view = ViewBounds();
    Vector2 size = b.Size(), centre = (b.min + b.max) * 0.5f;
    for (int a = 0; a < 2; ++a) {
        float excess = view.Size()[a] - size[a];
        if (excess > 0) {
            // Shifting the centre by the pivot keeps the pivot's side in place while the size
            // grows. Content from -30 to 30 with pivot 1 in a view of 100 has an excess of 40, so
            // the centre moves to -20 and the bounds become -70 to 30.
            centre[a] -= excess * (c->Pivot()[a] - 0.5f);
            size[a] = view.Size()[a];
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), b = ContentBounds();
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        float mn = b.min[a] + delta[a], mx = b.max[a] + delta[a];
        float maxOffset = view.max[a] - mx;
        float minOffset = view.min[a] - mn;
        // A gap has opened at the low edge: with a view of 0 to 100 and content of 20 to 320, the
        // offset is -20. ContentBounds is never smaller than the view, so both edges can't show a
        // gap at once.
        if (minOffset < -0.001f)
            offset[a] = minOffset;
        else if (maxOffset > 0.001f)
            offset[a] = maxOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below viewSize, with the sign of `over`. Pulling
    // 100 past the edge of a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 current = c->AnchoredPosition();
    // An axis that is switched off keeps its current position, so a diagonal drag moves only the
    // other one and listeners hear only of a real change.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (e.button != PointerButton::Left || !content || !v) return;
    // Grabbing the content stops a glide that is still running.
    velocity = {0, 0};
    dragging = true;
    dragPointer = e.pointerId;
    // From the press, so that the threshold distance is not lost.
    pointerStartLocal = v->ScreenToLocal(e.pressPosition);
    contentStartPosition = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (!dragging || e.pointerId != dragPointer || !content || !v) return;
    Vector2 pointerDelta = v->ScreenToLocal(e.position) - pointerStartLocal;
    // Measured from the start of the drag and not from the last event, so the rubber band's
    // damping doesn't build up from event to event.
    Vector2 position = contentStartPosition + pointerDelta;
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        // The content now sits exactly at its edge; subtracting the damped distance lets it
        // overshoot again, but by less than the finger moved.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.Size()[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is kept, and LateUpdate carries the movement on from it.
    if (e.pointerId == dragPointer) dragging = false;
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {0, 0};
    hasPrevious = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Engine::Get().GetTime().unscaledDeltaTime;
    // The drag velocity below divides by dt.
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({0, 0});
    if (!dragging && (offset != Vector2(0) || velocity != Vector2(0))) {
        Vector2 position = c->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                // The target is the edge itself, since the offset is the distance back to it. The
                // speed is kept in velocity between frames, so a glide runs smoothly into the
                // spring.
                position[a] = math::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, half a second leaves about 0.37 of the velocity.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the move before it is applied, so the content never shows past its edge, and
            // an axis that hits the edge loses its velocity.
            Vector2 o = CalculateOffset(position - c->AnchoredPosition());
            position += o;
            for (int a = 0; a < 2; ++a)
                if (o[a] != 0) velocity[a] = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && hasPrevious) {
        Vector2 newVelocity = (c->AnchoredPosition() - previousPosition) / dt;
        // Blending evens out jumps between frames; at 60 frames a second each new sample counts
        // for about a sixth.
        velocity = glm::mix(velocity, newVelocity, math::Clamp01(dt * 10));
    }
    // Recorded in frames without a drag too, so that the first frame of a drag has a position to
    // compare with.
    previousPosition = c->AnchoredPosition();
    hasPrevious = true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Bounds view = ViewBounds(), b = ContentBounds();
    Vector2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        float hidden = b.Size()[a] - view.Size()[a];
        // Nothing is hidden, so the division below would fail; the answer is one end or the other.
        if (hidden <= 0.001f)
            out[a] = view.min[a] > b.min[a] + 0.001f ? 1.f : 0.f;
        else
            out[a] = (view.min[a] - b.min[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    Bounds view = ViewBounds(), b = ContentBounds();
    float hidden = b.Size()[axis] - view.Size()[axis];
    // Inverse of NormalizedPosition: with a view of 0 to 100 and 200 hidden, 0.25 puts the
    // content's low edge at -50. The value isn't clamped, and this also moves an axis whose
    // dragging is switched off.
    float wantedMin = view.min[axis] - value * hidden;
    Vector2 pos = c->AnchoredPosition();
    float shift = wantedMin - b.min[axis];
    if (std::abs(shift) < 0.001f) return;
    pos[axis] += shift;
    c->SetAnchoredPosition(pos);
    onValueChanged.Invoke(NormalizedPosition());
    velocity[axis] = 0;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

}  // namespace kestrel::engine
