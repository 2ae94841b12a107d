#pragma once

namespace kestrel::engine {

class RectTransform;

// The sizes an object offers its layout group, combined over its layout elements.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace kestrel::engine
