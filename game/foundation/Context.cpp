/*
 * Sets ctx only on an instance that survives the singleton's duplicate check.
 */
#include "game/foundation/Context.h"

namespace kestrel {

void Context::Awake() {
    SceneSingleton<Context>::Awake();
    if (!IsAlive()) return;
    ctx = this;
}

}  // namespace kestrel
