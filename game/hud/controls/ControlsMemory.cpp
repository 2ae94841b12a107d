/*
 * Keeps a single aiming and pose state in the game context, tied to the root canvas of the control
 * that last asked.
 */
#include "game/hud/controls/ControlsMemory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

// The canvas of this game's controls and what they remember on it.
struct Remembered {
    engine::Ref<engine::Canvas> canvas;
    ControlsMemory::State state;
};

}  // namespace

ControlsMemory::State& ControlsMemory::Of(const engine::Component& control) {
    const auto* rect = control.GetComponent<engine::RectTransform>();
    engine::Canvas* root = rect ? rect->RootCanvas() : nullptr;
    Remembered& remembered = GameContext::Get().Part<Remembered>();
    // A control without a root canvas also lands here: the stored canvas becomes null, so the next
    // call from a real canvas starts fresh too.
    if (!root || remembered.canvas.Get() != root) {
        remembered.canvas.Reset(root);
        remembered.state = ControlsMemory::State{};
    }
    return remembered.state;
}

}  // namespace kestrel
