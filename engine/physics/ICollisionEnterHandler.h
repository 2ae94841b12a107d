#pragma once

#include "engine/physics/Collision.h"

namespace kestrel::engine {

// Components with this interface hear the first step two bodies touch.
class ICollisionEnterHandler {
public:
    virtual ~ICollisionEnterHandler() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

}  // namespace kestrel::engine
