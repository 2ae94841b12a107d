/*
 * Shows one streak banner at a time, clearing this object's children before instantiating the
 * next.
 */
#include "game/hud/feed/CombosManager.h"

#include "engine/core/Engine.h"
#include "game/foundation/Util.h"

namespace kestrel {

void CombosManager::SpawnBanner(const std::string& path) {
    Util::DestroyAllChilds(GetTransform());
    engine::Instantiate(path, GetTransform());
}

}  // namespace kestrel
