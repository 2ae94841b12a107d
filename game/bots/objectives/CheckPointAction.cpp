/*
 * Makes a bot stop at a patrol point and look around for a random time. Two coroutines share the
 * brain's timeToCheckPoint: CountDown lowers it once a second, and LookAround keeps turning the
 * bot until it reaches 0.
 */
#include "game/bots/objectives/CheckPointAction.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Random.h"
#include "game/bots/brain/StateController.h"
#include "game/bots/objectives/ObjectiveContext.h"
#include "game/bots/objectives/UprightTurn.h"
#include "game/foundation/Util.h"
#include "game/match/PatrolPoint.h"

namespace kestrel {

void CheckPointAction::OnEnableAction(StateController& controller) {
    if (engine::NavMeshAgent* nav = controller.nav.Get())
        if (nav->IsOnNavMesh()) nav->SetDestination(ObjectiveContext::BotTransform(controller)->Position());
    // Set before the coroutines start, since both end at once when they find 0 or less.
    controller.variables.timeToCheckPoint = engine::Random::Range(kMinCheckSeconds, kMaxCheckSeconds);
    engine::Ref<StateController> brain(&controller);
    engine::StartCoroutine(&controller, LookAround(brain));
    engine::StartCoroutine(&controller, CountDown(brain));
}

bool CheckPointAction::Check(StateController& controller) {
    PatrolPoint* point = controller.patrolTarget.Get();
    // False ends LookAround for this visit, whether the point is gone, the time is up or the point
    // has no children to look at.
    if (!point || controller.variables.timeToCheckPoint <= 0) return false;
    std::vector<engine::Transform*> spots = Util::GetAllChild(point->GetTransform());
    if (spots.empty()) return false;
    UprightTurn::Start(controller, ObjectiveContext::BotTransform(controller),
                       Util::Random(spots)->Position(), engine::Random::Range(0.4f, 0.8f));
    // Set on every look, so a bot that crouched for one spot may stand up for the next. Outside
    // classic mode it stands.
    ObjectiveContext::SetCrouch(controller, ObjectiveContext::IsClassic() && Util::RandomBool(0.3f));
    return true;
}

engine::Coroutine CheckPointAction::CountDown(engine::Ref<StateController> brain) {
    while (brain && brain->variables.timeToCheckPoint > 0) {
        co_await engine::WaitForSeconds{1};
        // The brain may have been destroyed during the wait, so it is tested again before use.
        if (!brain) co_return;
        if (brain->variables.timeToCheckPoint > 0) --brain->variables.timeToCheckPoint;
    }
}

engine::Coroutine CheckPointAction::LookAround(engine::Ref<StateController> brain) {
    while (brain && Check(*brain)) co_await engine::WaitForSeconds{engine::Random::Range(0.5f, 3.f)};
}

}  // namespace kestrel
