/*
 * Decides whether an object clips its children by looking for a live, enabled mask component, so
 * disabling the mask lifts the clip.
 */
#include "engine/ui/draw/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/draw/RectMask2D.h"

namespace kestrel::engine {

bool Mask::ClipsChildren(const GameObject* go) {
    for (const auto& c : go->Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (detail::CastTo<Mask>(c.get()) || detail::CastTo<RectMask2D>(c.get())) return true;
    }
    return false;
}

}  // namespace kestrel::engine
