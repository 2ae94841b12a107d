/*
 * Forwards each shortcut to Tweens::To or Tweens::Shake, with the widget as target and two lambdas
 * that hold its raw pointer. The widget type must therefore convert to an Object pointer, and the
 * tween ends with the widget. The requires clauses turn away a type without the matching accessors
 * at the call itself. Getter results are cast to the tweened type, so an accessor may return
 * anything convertible to it.
 */
#pragma once
// Shortcuts for UI widgets. Templates over the accessors the widgets have (CanvasGroup's Alpha,
// Image's FillAmount, RectTransform's AnchoredPosition, Graphic's GetColor), so the tween module
// needs no link to the UI module.

#include "engine/tween/Tweens.h"

namespace kestrel::engine {

class UiTweens {
public:
    // Nothing here limits `end` to 0..1; any limit is up to SetAlpha.
    template <class Group>
        requires requires(Group* g) { g->SetAlpha(g->Alpha()); }
    static Tween Fade(Group* group, float end, float duration) {
        return Tweens::To<float>(
            group, [group] { return float(group->Alpha()); }, [group](float a) { group->SetAlpha(a); }, end,
            duration);
    }

    template <class Image>
        requires requires(Image* i) { i->SetFillAmount(i->FillAmount()); }
    static Tween Fill(Image* image, float end, float duration) {
        return Tweens::To<float>(
            image, [image] { return float(image->FillAmount()); }, [image](float f) { image->SetFillAmount(f); },
            end, duration);
    }

    // Writes both axes, so an AnchorPosX or AnchorPosY tween running on the same rect would
    // compete with it.
    template <class Rect>
        requires requires(Rect* r) { r->SetAnchoredPosition(r->AnchoredPosition()); }
    static Tween AnchorPos(Rect* rect, const Vector2& end, float duration) {
        return Tweens::To<Vector2>(
            rect, [rect] { return Vector2(rect->AnchoredPosition()); },
            [rect](const Vector2& p) { rect->SetAnchoredPosition(p); }, end, duration);
    }

    // One axis only; the other stays free for other tweens and code.
    template <class Rect>
        requires requires(Rect* r) { r->SetAnchoredPosition(r->AnchoredPosition()); }
    static Tween AnchorPosX(Rect* rect, float end, float duration) {
        return Tweens::To<float>(
            rect, [rect] { return float(rect->AnchoredPosition().x); },
            [rect](float x) {
                // Reads the position afresh on each update, so a y changed meanwhile is kept: at
                // (3, 7), an x of 5 gives (5, 7).
                Vector2 p = rect->AnchoredPosition();
                p.x = x;
                rect->SetAnchoredPosition(p);
            },
            end, duration);
    }

    // Can run beside AnchorPosX on one rect, since each writes back the other axis as it finds it.
    // From (0, 0), x to 10 and y to 20 end together at (10, 20).
    template <class Rect>
        requires requires(Rect* r) { r->SetAnchoredPosition(r->AnchoredPosition()); }
    static Tween AnchorPosY(Rect* rect, float end, float duration) {
        return Tweens::To<float>(
            rect, [rect] { return float(rect->AnchoredPosition().y); },
            [rect](float y) {
                Vector2 p = rect->AnchoredPosition();
                p.y = y;
                rect->SetAnchoredPosition(p);
            },
            end, duration);
    }

    // Writes the whole position, so of two tweens moving the same rect the one updated last wins
    // in each frame.
    template <class Rect>
        requires requires(Rect* r) { r->SetAnchoredPosition(r->AnchoredPosition()); }
    static Tween ShakeAnchorPos(Rect* rect, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                                bool fadeOut = true) {
        return Tweens::Shake<Vector2>(
            rect, [rect] { return Vector2(rect->AnchoredPosition()); },
            [rect](const Vector2& p) { rect->SetAnchoredPosition(p); }, duration, strength, vibrato, randomness,
            fadeOut);
    }

    // Moves all four channels. To leave the transparency alone, pass the widget's current alpha in
    // `end`.
    template <class Widget>
        requires requires(Widget* w) { w->SetColor(w->GetColor()); }
    static Tween ColorTo(Widget* widget, const Color& end, float duration) {
        return Tweens::To<Color>(
            widget, [widget] { return Color(widget->GetColor()); },
            [widget](const Color& c) { widget->SetColor(c); }, end, duration);
    }
};

}  // namespace kestrel::engine
