/*
 * Starts a look-at tween and corrects the rotation on each update, so that the bot turns about Y
 * only. The callback holds Refs and the tween's id, because the body or the brain may be gone
 * while the turn still runs.
 */
#include "game/bots/objectives/UprightTurn.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/bots/brain/StateController.h"

namespace kestrel {

engine::Tween UprightTurn::Start(StateController& controller, engine::Transform* bot,
                                 const engine::Vector3& point, float duration) {
    engine::Tween turn = engine::Tweens::LookAt(bot, point, duration);
    engine::TweenId id = turn.Id();
    engine::Ref<StateController> brain(&controller);
    engine::Ref<engine::Transform> body(bot);
    turn.OnUpdate([id, brain, body] {
        engine::Transform* t = body.Get();
        if (!t) return;
        engine::Vector3 euler = t->EulerAngles();
        // Keeps only the yaw: (20, 90, 5) becomes (0, 90, 0).
        t->SetEulerAngles(engine::Vector3(0, euler.y, 0));
        if (!brain) engine::Tween(id).Complete();
    });
    return turn;
}

}  // namespace kestrel
