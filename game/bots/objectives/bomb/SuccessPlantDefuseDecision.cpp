#include "game/bots/objectives/bomb/SuccessPlantDefuseDecision.h"

#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"

namespace kestrel {

// Reads only the round's flags, so a bot also gets true for a teammate's work. Outside classic
// mode both flags read false.
bool SuccessPlantDefuseDecision::Decide(StateController& controller) {
    switch (controller.GetTeam()) {
        case Team::T:
            return ObjectiveContext::IsBombPlanted();
        case Team::CT:
            return ObjectiveContext::IsBombDefused();
        default:
            return false;
    }
}

}  // namespace kestrel
