/*
 * Runs the life of one score token as a chain of timed steps. SetupForMove queues the fade and the
 * waits, its last callback calls FlyTo, and the end of the flight calls Land, which adds the score
 * to the rank and destroys the object. The callbacks hold a Ref to the token and test it, so one
 * destroyed midway does nothing more.
 */
#include "game/results/panels/RankScoreItem.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/text/Text.h"
#include "game/progression/RankManager.h"

namespace kestrel {

void RankScoreItem::SetupForMove(int32_t tokenScore, engine::Transform* moveTarget) {
    score = tokenScore;
    if (scoreText) scoreText->SetText(std::to_string(tokenScore));
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->SetAlpha(0);
    float appear = engine::Random::Range(kAppearMin, kAppearMax);
    float wait = engine::Random::Range(kWaitMin, kWaitMax);
    engine::Ref<RankScoreItem> self(this);
    engine::Ref<engine::Transform> target(moveTarget);
    auto sequence = engine::Tweens::NewSequence(this);
    sequence.AppendInterval(appear);
    // Without a group the same half second passes unseen, so take-off still falls 1.9 to 2.9 s
    // after the call.
    if (group)
        sequence.Append(engine::UiTweens::Fade(group, 1, kFadeTime));
    else
        sequence.AppendInterval(kFadeTime);
    sequence.AppendInterval(wait);
    // The badge is placed only once its panel has slid in, so its position is read at take-off.
    sequence.AppendCallback([self, target] {
        if (self) self->FlyTo(target);
    });
}

void RankScoreItem::FlyTo(engine::Ref<engine::Transform> target) {
    // With the target gone the token lands on the spot, so its score still counts.
    if (!target) {
        Land();
        return;
    }
    engine::Ref<RankScoreItem> self(this);
    engine::Tweens::Move(GetTransform(), target->Position(), kFlightTime)
        .SetEase(engine::Ease::InQuart)
        .OnComplete([self] {
            if (self) self->Land();
        });
}

void RankScoreItem::Land() {
    // Keeps the score from being added twice while the object waits to be destroyed.
    if (landed) return;
    landed = true;
    RankManager::AddScore(score);
    engine::Destroy(GetGameObject(), kDestroyDelay);
}

}  // namespace kestrel
