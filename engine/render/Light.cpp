/*
 * Lights join the registry when enabled and leave it when disabled or destroyed, because it holds
 * raw pointers.
 */
#include "engine/render/Light.h"

#include "engine/render/ComponentRegistry.h"

namespace kestrel::engine {

Light::~Light() {
    ComponentRegistry<Light>::Remove(this);
}
void Light::OnEnable() {
    ComponentRegistry<Light>::Add(this);
}
void Light::OnDisable() {
    ComponentRegistry<Light>::Remove(this);
}

}  // namespace kestrel::engine
