#pragma once

#include "engine/core/Object.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// A scene-wide anchor component; `ctx` points at itself once created.
class Context : public SceneSingleton<Context> {
public:
    void Awake() override;

    engine::Ref<engine::Component> ctx;
};

}  // namespace kestrel
