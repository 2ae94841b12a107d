/*
 * Resolves anchors, pivot and size delta against the parent's rectangle, and converts between the
 * anchored position and the local position kept in the Transform. Sizes are computed on request by
 * walking up the parents, so one change can move the anchor points of a whole subtree. The shape
 * setters therefore go through Reshape, which captures the anchored positions, changes the fields,
 * writes the positions back and asks for a layout. Setters that also move the rectangle write the
 * new position after that, since Reshape puts back the old one.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace kestrel::engine {

RectTransform* RectTransform::ParentRect() const {
    Transform* p = GetTransform()->Parent();
    if (!p) return nullptr;
    // The weak reference guards against a parent rectangle that has died. A parent without one
    // leaves it empty, and the lookup runs again.
    if (p == cachedParent)
        if (RectTransform* r = cachedParentRect.Get()) return r;
    RectTransform* r = p->GetGameObject()->GetComponent<RectTransform>();
    cachedParent = p;
    cachedParentRect.Reset(r);
    return r;
}

Canvas* RectTransform::RootCanvas() const {
    // Climbs until a parent has no RectTransform; a canvas on the topmost rectangle is the answer,
    // otherwise null.
    const RectTransform* r = this;
    while (RectTransform* p = r->ParentRect()) r = p;
    return r->GetComponent<Canvas>();
}

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = ParentRect()) return p->Size();
    return {0, 0};
}

Vector2 RectTransform::Size() const {
    if (!ParentRect()) {
        // A root canvas takes its size from the screen, so its own anchors and size delta play no
        // part.
        if (Canvas* c = GetComponent<Canvas>()) return c->Size();
    }
    // The size delta is added to the span between the anchors: in a 400 wide parent, anchors 0 and
    // 1 with a delta of -20 give 380. Anchors on one point make the delta the size itself.
    return ParentSize() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vector2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = ParentRect();
    if (!p) return {0, 0};
    Rect pr = p->LocalRect();
    Vector2 ps = pr.Size();
    // The point between the anchors at the pivot's fraction, in the parent's space. For a 200 wide
    // parent with a centred pivot, anchors 0 and 0.5 and an own pivot of 0.5 give -100 + 200 *
    // 0.25 = -50.
    return pr.Min() + ps * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& lp = GetTransform()->LocalPosition();
    return Vector2(lp.x, lp.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    Transform* t = GetTransform();
    Vector2 lp = AnchorReference() + p;
    // Depth is kept, as anchoring concerns x and y alone.
    t->SetLocalPosition({lp.x, lp.y, t->LocalPosition().z});
}

// The Transform keeps raw local positions, so a change of size or anchors captures every anchored
// position of the subtree and puts it back.
RectTransform::AnchorSnapshot RectTransform::CaptureAnchors(bool includeSelf) {
    AnchorSnapshot snap;
    // The walk goes no further than a child without a RectTransform. Rectangles below such a child
    // have no parent rectangle, so their reference is the origin whatever the sizes above.
    auto capture = [&](auto&& self, RectTransform* r) -> void {
        snap.positions.emplace_back(r, r->AnchoredPosition());
        for (Transform* c : r->GetTransform()->Children())
            if (auto* cr = c->GetGameObject()->GetComponent<RectTransform>()) self(self, cr);
    };
    if (includeSelf) {
        capture(capture, this);
    } else {
        for (Transform* c : GetTransform()->Children())
            if (auto* cr = c->GetGameObject()->GetComponent<RectTransform>()) capture(capture, cr);
    }
    return snap;
}

void RectTransform::RestoreAnchors(const AnchorSnapshot& snap) {
    // Writing the same anchored position against the new reference is what moves the object. If a
    // parent with a centred pivot grows from 100 to 200, a child anchored at 1 has its reference
    // go from 50 to 100 and shifts by 50. Rectangles destroyed since the capture are skipped.
    for (const auto& [r, pos] : snap.positions)
        if (r) r->SetAnchoredPosition(pos);
}

void RectTransform::ReshapeKeepingAnchors(const std::function<void()>& change) {
    AnchorSnapshot snap = CaptureAnchors();
    change();
    RestoreAnchors(snap);
}

// Layout sets the same shape over and over; an unchanged shape leaves the subtree alone.
void RectTransform::Reshape(const Vector2& min, const Vector2& max, const Vector2& newPivot,
                            const Vector2& newSizeDelta) {
    if (min == anchorMin && max == anchorMax && newPivot == pivot && newSizeDelta == sizeDelta) return;
    // As ReshapeKeepingAnchors, without wrapping the change in a std::function.
    AnchorSnapshot snap = CaptureAnchors();
    anchorMin = min;
    anchorMax = max;
    pivot = newPivot;
    sizeDelta = newSizeDelta;
    RestoreAnchors(snap);
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(this); }
void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(this); }
void RectTransform::OnTransformParentChanged() { LayoutRebuilder::MarkLayoutForRebuild(this); }
void RectTransform::OnTransformChildrenChanged() { LayoutRebuilder::MarkLayoutForRebuild(this); }

void RectTransform::SetAnchorMin(const Vector2& v) { Reshape(v, anchorMax, pivot, sizeDelta); }
void RectTransform::SetAnchorMax(const Vector2& v) { Reshape(anchorMin, v, pivot, sizeDelta); }
void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) { Reshape(min, max, pivot, sizeDelta); }
void RectTransform::SetPivot(const Vector2& v) { Reshape(anchorMin, anchorMax, v, sizeDelta); }
void RectTransform::SetSizeDelta(const Vector2& s) { Reshape(anchorMin, anchorMax, pivot, s); }

void RectTransform::SetPivotKeepingPlace(const Vector2& v) {
    Vector2 shift = (v - pivot) * Size();
    const Vector3& scale = GetTransform()->LocalScale();
    Vector2 moved = AnchoredPosition() + shift * Vector2(scale.x, scale.y);
    SetPivot(v);
    SetAnchoredPosition(moved);
}

// The anchor span cancels out, leaving the size delta: position 0, delta 100 and pivot 0.5 give
// offsets of -50 and 50.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta * (Vector2(1) - pivot); }

void RectTransform::SetOffsetMin(const Vector2& v) {
    Vector2 d = v - OffsetMin();
    // Moving the pivot by this share of d leaves the opposite corner in place. With position 0,
    // delta 100 and pivot 0.5, raising the minimum from -50 to -30 gives position 10 and delta 80,
    // so the maximum is still 50.
    Vector2 pos = AnchoredPosition() + d * (Vector2(1) - pivot);
    SetSizeDelta(sizeDelta - d);
    SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Vector2 d = v - OffsetMax();
    Vector2 pos = AnchoredPosition() + d * pivot;
    SetSizeDelta(sizeDelta + d);
    SetAnchoredPosition(pos);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 s = sizeDelta;
    // Size() solved for the delta: to be 200 long in a 300 long parent with anchors 0 and 1, it
    // must be -100.
    s[i] = size - ParentSize()[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(s);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    Vector2 pos = AnchoredPosition();
    Vector2 aMin = anchorMin, aMax = anchorMax, s = sizeDelta;
    aMin[i] = aMax[i] = far ? 1.f : 0.f;
    s[i] = size;
    // The position is that of the pivot, not the edge. Inset 10, size 40 and pivot 0.5 give 30
    // from a near edge and -10 - 20 = -30 from a far one. The other axis keeps its value.
    pos[i] = far ? -inset - size * (1 - pivot[i]) : inset + size * pivot[i];
    Reshape(aMin, aMax, pivot, s);
    SetAnchoredPosition(pos);
}

Rect RectTransform::RectInParent() const {
    Rect r = LocalRect();
    const Vector3& lp = GetTransform()->LocalPosition();
    return {r.x + lp.x, r.y + lp.y, r.width, r.height};
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    auto at = [&](float x, float y) {
        // The fourth component of 1 makes the matrix apply its translation as well.
        Vector4 w = m * Vector4(x, y, 0, 1);
        return Vector2(w.x, w.y);
    };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    // Starting from a real corner keeps the origin out of the box. A rotated rectangle gets a box
    // larger than itself.
    Vector2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screenPoint) const {
    // The UI plane is z = 0 of the object's space; a flat projection is enough for 2D rotation/scale.
    Matrix4x4 inv = glm::inverse(GetTransform()->LocalToWorldMatrix());
    Vector4 l = inv * Vector4(screenPoint.x, screenPoint.y, 0, 1);
    return {l.x, l.y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    // Testing in own space lets an upright rectangle check serve for rotated and scaled objects.
    return LocalRect().Contains(ScreenToLocal(screenPoint));
}

}  // namespace kestrel::engine
