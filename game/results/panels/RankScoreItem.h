#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "game/foundation/UiPanel.h"

namespace kestrel::engine {
class Text;
class Transform;
}  // namespace kestrel::engine

namespace kestrel {

// One flying score token of the rank panel: it appears, flies into the rank badge and adds its
// score to the rank there.
class RankScoreItem : public UiPanel {
public:
    static constexpr const char* kTemplate = "ui/results/rank_score_item";
    static constexpr float kAppearMin = 1.1f;
    static constexpr float kAppearMax = 1.7f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kWaitMin = 0.3f;
    static constexpr float kWaitMax = 0.7f;
    static constexpr float kFlightTime = 0.8f;
    static constexpr float kDestroyDelay = 0.1f;

    // Transparent with `score` on it; fades in after 1.1-1.7 s, waits 0.3-0.7 s more, flies to
    // where `moveTarget` is then, calls RankManager::AddScore(score) on arrival and is gone 0.1 s
    // later.
    void SetupForMove(int32_t score, engine::Transform* moveTarget);

    engine::Ref<engine::Text> scoreText;
    int32_t score = 0;
    bool landed = false;

private:
    void FlyTo(engine::Ref<engine::Transform> target);
    void Land();
};

}  // namespace kestrel
