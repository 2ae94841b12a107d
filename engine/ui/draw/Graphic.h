#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/draw/UiMeshBuilder.h"

namespace kestrel::engine {

class RectTransform;

// A visible UI element: a colour and whether it catches pointers (raycast target).
class Graphic : public Component, public IUiDrawable {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }
    // A multiplier on the colour set by a widget's state (pressed, disabled), apart from the colour
    // the game sets.
    const Color& Tint() const { return tint; }
    void SetTint(const Color& c) { tint = c; }
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    RectTransform* GetRectTransform() const;
    // Whether a screen point lies on this graphic (its rectangle).
    virtual bool Raycast(const Vector2& screenPoint) const;
    void Draw(UiMeshBuilder& mesh) const override;

    // Texts and images offer sizes to layout.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Geometry in own space (around the pivot); the builder's transform is already set.
    virtual void PopulateMesh(UiMeshBuilder& mesh) const = 0;

private:
    Color color{1, 1, 1, 1};
    Color tint{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace kestrel::engine
