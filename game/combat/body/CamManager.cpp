#include "game/combat/body/CamManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/combat/network/NetworkBody.h"

namespace kestrel {

void CamManager::Start() {
    // Only online bodies carry an identity; a remote one sees through nobody's eyes here.
    const NetworkBody* identity = NetworkBody::Of(*GetGameObject());
    if (identity && !identity->isOwn) engine::Destroy(GetGameObject());
}

}  // namespace kestrel
