#pragma once

#include "engine/core/Object.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

class XpManager;

// Keeps the XP table alive for the whole run: the first holder rebuilds the rank and survives
// scene loads; any later one (every scene carries one) removes its whole object.
class XpManagerHolder : public SceneSingleton<XpManagerHolder> {
public:
    void Awake() override;

    engine::Ref<XpManager> xpManager;
};

}  // namespace kestrel
