#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

class RectTransform;

// Root of a screen-space UI. Its rectangle is the whole screen in canvas units; a scaler picks
// the units so that the reference size (667 x 375, a phone held sideways) fits, matching width
// and height half and half (geometric mean of the two ratios). The canvas's Transform maps
// canvas units to screen pixels (bottom-left origin), so UI world positions are pixels.
class Canvas final : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;
    static constexpr Vector2 kReferenceSize{667.f, 375.f};
    static constexpr int kExecutionOrder = -100;

    // Screen size in pixels, set by the platform when the window opens or changes.
    static void SetScreenSize(int width, int height);
    // The first enabled root canvas (what the game's screen helper reads), or none.
    static Canvas* First();

    float ScaleFactor() const;
    // The canvas size in canvas units (screen pixels ÷ scale factor).
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    const Vector2& ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(const Vector2& r);
    // 0: match width, 1: match height.
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float m);
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }

    RectTransform* GetRectTransform() const;
    // Places the root's Transform after the screen size and scale.
    void ApplyScreen();

    // Whether the layout of this canvas is out of date (see LayoutRebuilder).
    bool LayoutDirty() const { return layoutDirty; }
    void MarkLayoutDirty() { layoutDirty = true; }
    void LayoutRebuilt() { layoutDirty = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Rescale();

    Vector2 referenceResolution = kReferenceSize;
    // The screen as last applied and the scale worked out for it.
    Vector2 screen{0, 0};
    float scale = 1.f;
    float match = 0.5f;
    int sortOrder = 0;
    bool layoutDirty = true;
};

}  // namespace kestrel::engine
