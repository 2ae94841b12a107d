/*
 * Gives the BrainRegistry one factory for each patrol, warm-up and bomb action and decision, filed
 * under the class's name as a string. Two small templates build the factories, and the public
 * function calls them once per type. A new part needs its own line there before it can be made by
 * name.
 */
#include "game/bots/objectives/ObjectiveBrainParts.h"

#include <memory>

#include "game/bots/brain/BrainRegistry.h"
#include "game/bots/objectives/CheckPointAction.h"
#include "game/bots/objectives/GoToStartPlaceAction.h"
#include "game/bots/objectives/PatrolAction.h"
#include "game/bots/objectives/PointCheckedDecision.h"
#include "game/bots/objectives/PointReachedDecision.h"
#include "game/bots/objectives/WarmupAction.h"
#include "game/bots/objectives/WarmupEndDecision.h"
#include "game/bots/objectives/bomb/BombAlreadyPlantedDecision.h"
#include "game/bots/objectives/bomb/PlantDefuseAction.h"
#include "game/bots/objectives/bomb/PlantDefuseDecision.h"
#include "game/bots/objectives/bomb/SuccessPlantDefuseDecision.h"

namespace kestrel {

namespace {

// T needs a default constructor, because the factory passes no arguments to it.
template <class T>
void AddAction(const char* name) {
    // The lambda captures nothing and makes a new object on each call, so an instance is not
    // shared between two calls.
    BrainRegistry::RegisterAction(name, [] { return std::make_shared<T>(); });
}

template <class T>
void AddDecision(const char* name) {
    BrainRegistry::RegisterDecision(name, [] { return std::make_shared<T>(); });
}

}  // namespace

// Nothing ties a string to its type: renaming a class leaves the string as it was, and whatever
// asks for the part by name must keep using that string.
void RegisterObjectiveBrainParts() {
    AddAction<PatrolAction>("PatrolAction");
    AddAction<CheckPointAction>("CheckPointAction");
    AddAction<WarmupAction>("WarmupAction");
    AddAction<PlantDefuseAction>("PlantDefuseAction");
    AddAction<GoToStartPlaceAction>("GoToStartPlaceAction");
    AddDecision<PointReachedDecision>("PointReachedDecision");
    AddDecision<PointCheckedDecision>("PointCheckedDecision");
    AddDecision<WarmupEndDecision>("WarmupEndDecision");
    AddDecision<PlantDefuseDecision>("PlantDefuseDecision");
    AddDecision<SuccessPlantDefuseDecision>("SuccessPlantDefuseDecision");
    AddDecision<BombAlreadyPlantedDecision>("BombAlreadyPlantedDecision");
}

}  // namespace kestrel
