/*
 * Turns one finger's position into a stick value and a knob position. A press claims the pointer
 * id, later drags with that id go through the same Follow, and the matching release or a disable
 * clears id, value and knob together in Release.
 */
#include "engine/ui/widgets/OnScreenStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

float OnScreenStick::Range() const {
    if (movementRange > 0) return movementRange;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return 1.f;
    Vector2 s = rt->Size();
    // At least 1, because Follow divides by the result.
    return std::max(1.f, std::min(s.x, s.y) * 0.5f);
}

void OnScreenStick::Follow(const PointerEventData& e) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 offset = rt->ScreenToLocal(e.position) - rt->LocalRect().Center();
    float range = Range();
    Vector2 raw = offset / range;
    float length = glm::length(raw);
    if (length > 1.f) raw /= length;
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition(raw * range);
    // The clamp must match the shortened raw, so that raw / length stays a unit direction. With a
    // dead zone of 0.1, a pull of 0.55 gives (0.55 - 0.1) / 0.9 = 0.5.
    length = std::min(length, 1.f);
    // Outside the dead zone the value starts again from 0, so small moves still steer finely.
    value = length <= deadZone ? Vector2(0) : raw / std::max(length, 1e-6f) * ((length - deadZone) / (1.f - deadZone));
}

void OnScreenStick::OnPointerDown(PointerEventData& e) {
    if (pointerId != kNone) return;  // one finger at a time
    pointerId = e.pointerId;
    Follow(e);
}

void OnScreenStick::OnDrag(PointerEventData& e) {
    if (e.pointerId == pointerId) Follow(e);
}

void OnScreenStick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == pointerId) Release();
}

void OnScreenStick::Release() {
    pointerId = kNone;
    value = {0, 0};
    if (RectTransform* k = knob.Get()) k->SetAnchoredPosition({0, 0});
}

}  // namespace kestrel::engine
