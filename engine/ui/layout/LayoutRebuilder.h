#pragma once

#include <utility>

namespace kestrel::engine {

class Component;
class RectTransform;

// Runs the layout of a subtree now: for each axis (horizontal first, so wrapped text knows its
// width), sizes are gathered bottom-up, then controllers place and size top-down (a size fitter
// before the group on the same object).
//
// A canvas is laid out again only after something layout reads has changed in it: a size, an
// anchor or a pivot, the hierarchy, what is active or enabled, or a property of a text, an image,
// a layout element, group or size fitter.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Asks for a layout of the canvas `rect` is on before it is next drawn or hit.
    static void MarkLayoutForRebuild(const RectTransform* rect);
    // The same for the rectangle of a UI component.
    static void MarkLayoutForRebuild(const Component& onUiObject);
};

// Sets a field that layout reads; a change asks for a layout of the owner's canvas.
template <class T, class V>
void SetLayoutProperty(const Component& owner, T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    LayoutRebuilder::MarkLayoutForRebuild(owner);
}

}  // namespace kestrel::engine
