/*
 * Keeps enabled decals in the component registry, ages them on each update and derives their
 * opacity from that age.
 */
#include "engine/render/effects/Decal.h"

#include "engine/core/Time.h"
#include "engine/render/ComponentRegistry.h"

namespace kestrel::engine {

Decal::~Decal() {
    ComponentRegistry<Decal>::Remove(this);
}
void Decal::OnEnable() {
    ComponentRegistry<Decal>::Add(this);
}
void Decal::OnDisable() {
    ComponentRegistry<Decal>::Remove(this);
}

void Decal::Update() {
    age += Time::deltaTime();
}

float Decal::Opacity() const {
    if (lifetime <= 0) return 1.f;
    if (age >= lifetime) return 0.f;
    float left = lifetime - age;
    // With lifetime 10 and fadeTime 2, age 9 leaves 1 and gives 0.5.
    return fadeTime > 0 && left < fadeTime ? left / fadeTime : 1.f;
}

}  // namespace kestrel::engine
