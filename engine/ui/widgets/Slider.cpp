/*
 * Converts between a pointer position, a 0..1 share of the track and a value in the range. Input
 * and code setters alike end in Set, while UpdateVisuals turns the stored value back into anchors.
 * Both directions use the same Axis and Reversed, so the handle lands under the finger for all
 * four directions.
 */
#include "engine/ui/widgets/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

float Slider::Clean(float v) const {
    // Ordering the two limits lets a range with min above max work too.
    v = math::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float cleaned = Clean(v);
    bool changed = cleaned != value;
    value = cleaned;
    // Runs even when the value is unchanged, because after SetRange the same value can belong at
    // another place on the track.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    // An empty range has no share to compute, so it counts as 0.
    if (math::Approximately(minValue, maxValue)) return 0.f;
    return math::InverseLerp(minValue, maxValue, value);
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

void Slider::SetDirection(Direction d) {
    direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect.Reset(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect.Reset(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int a = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
        // The fill grows from the starting end: at 0.3 it spans 0 to 0.3, or 0.7 to 1 when
        // reversed. Anchors on the other axis stay as they were.
        mn[a] = Reversed() ? 1.f - n : 0.f;
        mx[a] = Reversed() ? 1.f : n;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
        mn[a] = mx[a] = Reversed() ? 1.f - n : n;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The track is the handle's parent (or the fill's), else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->ParentRect();
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = f->ParentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Rect r = track->LocalRect();
    Vector2 local = track->ScreenToLocal(eventData.position);
    int a = Axis();
    float len = r.Size()[a];
    if (len <= 0) return;
    // Beyond the ends the value stays at the limit. On a track from -50 to 50, a local 25 gives
    // 0.75, or 0.25 when reversed.
    float n = math::Clamp01((local[a] - r.Min()[a]) / len);
    SetNormalizedValue(Reversed() ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base call comes first and sets the pressed tint; the value follows only if the slider is
    // interactable.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable() && eventData.button == PointerButton::Left) UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable() && eventData.button == PointerButton::Left) UpdateFromPointer(eventData);
}

}  // namespace kestrel::engine
