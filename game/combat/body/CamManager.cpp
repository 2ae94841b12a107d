#include "game/combat/body/CamManager.h"

namespace kestrel {

void CamManager::Start() {
    // Remote bodies arrive with online play; offline there is nothing to remove.
}

}  // namespace kestrel
