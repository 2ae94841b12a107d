/*
 * Gives the other object's Transform, or null when no object is set.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"

namespace kestrel::engine {

Transform* Collision::GetTransform() const {
    return gameObject ? gameObject->GetTransform() : nullptr;
}

}  // namespace kestrel::engine
