/*
 * Turns a canvas's object tree into one draw list by a depth-first walk. Visit settles an object's
 * group alpha and mask, draws its components through the shared mesh builder, then narrows the
 * clip and goes on to the children. Alpha and clip are passed down by value, so what one branch
 * changes never reaches its siblings.
 */
#include "engine/ui/draw/UiDrawListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Graphic.h"
#include "engine/ui/draw/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/draw/UiMeshBuilder.h"

namespace kestrel::engine {

namespace {

struct ClipState {
    bool enabled = false;
    UiClipRect rect;
};

void Visit(const GameObject* go, float alpha, ClipState clip, UiMeshBuilder& mesh) {
    if (!go->ActiveInHierarchy()) return;
    const Mask* mask = nullptr;
    // A separate pass before drawing, so that a group or mask affects the object's own graphics
    // wherever it stands among the components. Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    for (const auto& c : go->Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* g = detail::CastTo<CanvasGroup>(c.get()))
            alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        else if (auto* m = detail::CastTo<Mask>(c.get()))
            mask = m;
    }
    // Zero alpha skips only this object's drawing; the walk goes on because a child group that
    // ignores its parents can be visible again.
    if (alpha > 0.f) {
        mesh.SetAlpha(alpha);
        mesh.SetClip(clip.enabled, clip.rect);
        const Matrix4x4& toScreen = go->GetTransform()->LocalToWorldMatrix();
        for (const auto& c : go->Components()) {
            if (!c->IsAlive() || !c->Enabled()) continue;
            auto* d = detail::CastTo<IUiDrawable>(c.get());
            if (!d) continue;
            if (mask && !mask->ShowMaskGraphic() && detail::CastTo<Graphic>(c.get())) continue;
            mesh.SetTransform(toScreen);  // a drawable may have drawn in another object's space
            d->Draw(mesh);
        }
    }
    // The clip changes after the object has drawn, so a mask limits its children but not its own
    // graphic.
    if (Mask::ClipsChildren(go)) {
        if (auto* rt = go->GetComponent<RectTransform>()) {
            Rect w = rt->WorldRect();
            // Nested masks can only narrow the area, since each is intersected with the clip
            // inherited from above.
            if (clip.enabled) w = w.Intersect(Rect::MinMax(clip.rect.xMin, clip.rect.yMin, clip.rect.xMax, clip.rect.yMax));
            clip.enabled = true;
            clip.rect = {w.xMin(), w.yMin(), w.xMax(), w.yMax()};
        }
    }
    for (const Transform* child : go->GetTransform()->Children()) {
        const GameObject* cg = child->GetGameObject();
        if (cg->IsAlive()) Visit(cg, alpha, clip, mesh);
    }
}

}  // namespace

void UiDrawListBuilder::Build(const Canvas& canvas, UiDrawList& out) {
    out.Clear();
    const UiSystem& ui = UiSystem::Get();
    out.sortOrder = canvas.SortOrder();
    out.screenWidth = ui.ScreenWidth();
    out.screenHeight = ui.ScreenHeight();
    UiMeshBuilder mesh(out);
    Visit(canvas.GetGameObject(), 1.f, {}, mesh);
    // EnsureCommand removes an empty command only when the next one starts, so an empty last one
    // is dropped here.
    if (!out.commands.empty() && out.commands.back().indexCount == 0) out.commands.pop_back();
}

}  // namespace kestrel::engine
