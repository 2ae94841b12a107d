#pragma once

namespace kestrel::engine {

// Sets sizes and positions during a layout rebuild: its own (a size fitter, IsSelfController) or its
// children's (a layout group). Horizontal runs for the whole tree before vertical.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool IsSelfController() const { return false; }
};

}  // namespace kestrel::engine
