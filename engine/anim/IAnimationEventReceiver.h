#pragma once

#include <string_view>

namespace kestrel::engine {

// Implemented by components that take animation events of an Animator on the same object.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // True when `function` is one of this receiver's operations.
    virtual bool OnAnimationEvent(std::string_view function, int intArgument) = 0;
};

}  // namespace kestrel::engine
