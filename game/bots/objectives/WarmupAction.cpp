#include "game/bots/objectives/WarmupAction.h"

#include "game/bots/brain/StateController.h"

namespace kestrel {

void WarmupAction::OnEnableAction(StateController& controller) {
    engine::StartCoroutine(&controller, CountDown(engine::Ref<StateController>(&controller)));
}

engine::Coroutine WarmupAction::CountDown(engine::Ref<StateController> brain) {
    while (brain && brain->variables.warmupSeconds > 0) {
        co_await engine::WaitForSeconds{1};
        // Another countdown of the same brain may have got there first.
        if (!brain || brain->variables.warmupSeconds <= 0) co_return;
        --brain->variables.warmupSeconds;
    }
}

}  // namespace kestrel
