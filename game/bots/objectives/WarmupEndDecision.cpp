#include "game/bots/objectives/WarmupEndDecision.h"

#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"

namespace kestrel {

// WarmupAction's countdown lowers warmupSeconds; a count that starts at 0 ends the warm-up at
// once.
bool WarmupEndDecision::Decide(StateController& controller) {
    return controller.variables.warmupSeconds <= 0 || ObjectiveContext::IsGunGame();
}

}  // namespace kestrel
