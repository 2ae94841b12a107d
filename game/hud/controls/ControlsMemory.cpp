#include "game/hud/controls/ControlsMemory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {

namespace {

engine::Ref<engine::Canvas> canvas;
ControlsMemory::State state;

}  // namespace

ControlsMemory::State& ControlsMemory::Of(const engine::Component& control) {
    const auto* rect = control.GetComponent<engine::RectTransform>();
    engine::Canvas* root = rect ? rect->RootCanvas() : nullptr;
    if (!root || canvas.Get() != root) {
        canvas.Reset(root);
        state = ControlsMemory::State{};
    }
    return state;
}

}  // namespace kestrel
