/*
 * Works out how many screen pixels one canvas unit covers and writes that to the root's Transform.
 * New screen sizes, reference sizes and match values go through ApplyScreen, which rescales, marks
 * the layout dirty and then places the canvas if it has no parent rectangle.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kestrel::engine {

void Canvas::SetScreenSize(int width, int height) { UiSystem::Get().SetScreenSize(width, height); }

Canvas* Canvas::First() { return UiSystem::Get().FirstCanvas(); }

void Canvas::Rescale() {
    const UiSystem& ui = UiSystem::Get();
    // At least one pixel a side keeps the logarithms finite.
    screen = {float(std::max(1, ui.ScreenWidth())), float(std::max(1, ui.ScreenHeight()))};
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms gives a geometric mean: ratios 2 and 8 have logs 1 and 3, which at match
    // 0.5 average 2, a scale of 4.
    scale = std::exp2(math::Lerp(logW, logH, match));
}

float Canvas::ScaleFactor() const { return scale; }

Vector2 Canvas::Size() const {
    // Asked before Awake (a scene still being built): work the scale out now.
    if (screen.x <= 0) const_cast<Canvas*>(this)->Rescale();
    return screen / scale;
}

void Canvas::SetReferenceResolution(const Vector2& r) {
    referenceResolution = glm::max(r, Vector2(1));
    ApplyScreen();
}

void Canvas::SetMatchWidthOrHeight(float m) {
    match = math::Clamp01(m);
    ApplyScreen();
}

RectTransform* Canvas::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::ApplyScreen() {
    Rescale();
    layoutDirty = true;
    RectTransform* rt = GetRectTransform();
    if (!rt || rt->ParentRect()) return;  // nested canvases follow their parent
    float s = scale;
    if (rt->Pivot() != Vector2(0.5f)) rt->SetPivot({0.5f, 0.5f});
    Transform* t = GetTransform();
    t->SetLocalScale({s, s, 1.f});
    // With the pivot centred, the middle of the screen in pixels makes the rectangle cover it
    // exactly.
    t->SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
}

void Canvas::Awake() {
    if (!GetRectTransform()) GetGameObject()->AddComponent<RectTransform>();
    ApplyScreen();
}

void Canvas::OnEnable() { UiSystem::Get().RegisterCanvas(this); }

void Canvas::OnDestroy() {
    // GetService is used here because UiSystem::Get would create the system again if it were
    // already gone.
    if (Engine::Exists())
        if (auto* ui = Engine::Get().GetService<UiSystem>()) ui->UnregisterCanvas(this);
}

}  // namespace kestrel::engine
