#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace kestrel {

class Magazine;
class Muzzle;
class Scope;

// Hands out the attachments a weapon carries. Our weapons have one variant of each, set by the
// weapon template; lasers and grips are not modelled, so there are none.
class WeaponAttachmentManager : public engine::Behaviour {
public:
    engine::Ref<Scope> scope;
    engine::Ref<Scope> scopeDefault;
    engine::Ref<Magazine> magazine;
    engine::Ref<Muzzle> muzzle;

    Scope* GetEquippedScope() const { return scope.Get(); }
    Scope* GetEquippedScopeDefault() const { return scopeDefault.Get(); }
    Magazine* GetEquippedMagazine() const { return magazine.Get(); }
    Muzzle* GetEquippedMuzzle() const { return muzzle.Get(); }
};

}  // namespace kestrel
