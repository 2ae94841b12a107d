/*
 * Keeps the registered canvases and turns them into draw lists. Canvases are held by weak
 * references in registration order; CollectRoots filters them to the active roots and sorts those,
 * LayOut settles the dirty ones, and BuildDrawLists then draws from the result. A screen size
 * change is passed on to the registered canvases, including disabled ones.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/UiDrawListBuilder.h"

namespace kestrel::engine {

UiSystem& UiSystem::Get() {
    Engine& e = Engine::Get();
    // The first call creates the service; later ones find it in the engine.
    if (auto* ui = e.GetService<UiSystem>()) return *ui;
    // "fonts/..." resource paths load through the font library from now on.
    FontLibrary::RegisterWith(e.GetResources());
    return *e.AddService(std::make_unique<UiSystem>());
}

void UiSystem::SetScreenSize(int width, int height) {
    // Clamped before the comparison, so repeated zero sizes also count as unchanged.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == screenWidth && height == screenHeight) return;
    std::vector<RectTransform::AnchorSnapshot> kept;
    std::vector<Canvas*> roots;
    for (const auto& ref : canvases)
        if (Canvas* c = ref.Get()) roots.push_back(c);
    // Positions must be captured before ApplyScreen gives the canvases their new sizes, and
    // restored once that is done; otherwise children would keep local positions meant for the old
    // screen.
    for (Canvas* c : roots)
        if (RectTransform* rt = c->GetRectTransform()) kept.push_back(rt->CaptureAnchors(false));  // the root itself is placed by its canvas
    screenWidth = width;
    screenHeight = height;
    for (Canvas* c : roots) c->ApplyScreen();
    for (const auto& snap : kept) RectTransform::RestoreAnchors(snap);
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    // A canvas registers each time it is enabled, so a repeat must not add a second entry.
    for (const auto& c : canvases)
        if (c.Get() == canvas) return;
    canvases.emplace_back(canvas);
    canvas->ApplyScreen();
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    // Entries whose canvas has died are swept out at the same time.
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    CollectRoots(out);
    return out;
}

// The insertion sort swaps on a strictly smaller order alone, so equal orders stay in registration
// order: 1, 0, 1 becomes 0, 1, 1 with the two ones unswapped.
void UiSystem::CollectRoots(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        RectTransform* rt = c->GetRectTransform();
        if (rt && rt->ParentRect()) continue;  // nested canvases draw with their root
        out.push_back(c);
    }
    // Stable like std::stable_sort but without its buffer; there are only a few canvases.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->SortOrder() < out[j - 1]->SortOrder(); --j) std::swap(out[j], out[j - 1]);
}

Canvas* UiSystem::FirstCanvas() const {
    // Goes by registration order; sort orders are not consulted.
    for (const auto& ref : canvases)
        if (Canvas* c = ref.Get(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void UiSystem::UpdateLayout() {
    CollectRoots(roots);
    LayOut(roots);
}

void UiSystem::LayOut(const std::vector<Canvas*>& roots) {
    for (Canvas* c : roots) {
        // A settled canvas costs no more than this check.
        if (!c->LayoutDirty()) continue;
        if (RectTransform* rt = c->GetRectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        // The layout's own writes ask for another one; they are what this one settled.
        c->LayoutRebuilt();
    }
}

void UiSystem::MarkLayoutDirty() {
    for (const auto& ref : canvases)
        if (Canvas* c = ref.Get()) c->MarkLayoutDirty();
}

const std::vector<UiDrawList>& UiSystem::BuildDrawLists() {
    CollectRoots(roots);
    LayOut(roots);
    // List i belongs to root i. The returned reference is to a member, so the next call overwrites
    // its contents.
    drawLists.resize(roots.size());
    for (size_t i = 0; i < roots.size(); ++i) UiDrawListBuilder::Build(*roots[i], drawLists[i]);
    return drawLists;
}

}  // namespace kestrel::engine
