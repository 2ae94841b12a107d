#pragma once

#include "engine/core/Component.h"

namespace kestrel::engine {

// Clips the children to this object's rectangle, for drawing and for pointers. The object's own
// graphic is drawn unless showMaskGraphic is off (then it only shapes the clip).
class Mask final : public Component {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic = v; }

    // Whether an enabled Mask or RectMask2D sits on `go`.
    static bool ClipsChildren(const GameObject* go);

private:
    bool showMaskGraphic = true;
};

}  // namespace kestrel::engine
