#pragma once

#include "engine/tween/BasicTween.h"

namespace kestrel::engine {

// A handle to one tween (or, converted, to a sequence).
class Tween : public BasicTween<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : BasicTween(id) {}
    Tween(const TweenHandle& handle) : BasicTween(handle.Id()) {}
};

}  // namespace kestrel::engine
