#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace kestrel::engine {

class Canvas;

// The rectangle of a UI object, beside its Transform. The Transform stays the truth for position,
// rotation and scale (tweens and game code may move UI objects through it); this component adds
// anchors, pivot and size relative to the parent's rectangle.
//
// Units: canvas units inside a canvas. The canvas root maps them to screen pixels, so world
// positions of UI objects (Transform::Position, WorldRect) are screen pixels with the origin at
// the bottom-left corner of the screen, +Y up.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    const Vector2& AnchorMin() const { return anchorMin; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& AnchorMax() const { return anchorMax; }
    void SetAnchorMax(const Vector2& v);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return pivot; }
    // Keeps the anchored position, so the rectangle moves.
    void SetPivot(const Vector2& v);
    // Changes the pivot and moves the object so that the rectangle stays where it was on screen.
    void SetPivotKeepingPlace(const Vector2& v);

    // The pivot's offset from the anchor reference point.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    const Vector2& SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(const Vector2& s);
    // Insets of the lower-left and upper-right corners from their anchors (upper-right ones are
    // negative when inside).
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& v);

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // In its own space, relative to the pivot.
    Rect LocalRect() const;
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // In the parent's space (the parent rectangle's pivot at the origin), ignoring own rotation/scale.
    Rect RectInParent() const;
    // Corners in screen pixels: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;
    // Bounding box of the corners in screen pixels.
    Rect WorldRect() const;
    // A screen point in own space (relative to the pivot); honours rotation and scale.
    Vector2 ScreenToLocal(const Vector2& screenPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // Runs `change` (a change of sizes above) and puts every anchored position of the subtree back,
    // so children stay on their anchors.
    void ReshapeKeepingAnchors(const std::function<void()>& change);
    struct AnchorSnapshot {
        std::vector<std::pair<Ref<RectTransform>, Vector2>> positions;
    };
    AnchorSnapshot CaptureAnchors(bool includeSelf = true);
    static void RestoreAnchors(const AnchorSnapshot& snapshot);

    RectTransform* ParentRect() const;
    // The root canvas this rectangle belongs to, if any.
    Canvas* RootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    void Reshape(const Vector2& min, const Vector2& max, const Vector2& newPivot, const Vector2& newSizeDelta);
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;

    // The parent's rectangle, looked up again only when the parent changes or dies.
    mutable const Transform* cachedParent = nullptr;
    mutable Ref<RectTransform> cachedParentRect;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.f, 100.f};
};

}  // namespace kestrel::engine
