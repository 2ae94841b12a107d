#pragma once

namespace kestrel::engine {

class RectTransform;

// Runs the layout of a subtree now: for each axis (horizontal first, so wrapped text knows its
// width), sizes are gathered bottom-up, then controllers place and size top-down (a size fitter
// before the group on the same object).
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace kestrel::engine
