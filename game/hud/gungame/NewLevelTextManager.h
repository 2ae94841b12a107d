#pragma once

#include "engine/core/Object.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel::engine {
class CanvasGroup;
class RectTransform;
}  // namespace kestrel::engine

namespace kestrel {

// The banner of a new rung of the weapon ladder: rises into place, holds, slides to the middle of
// its parent and vanishes.
class NewLevelTextManager : public SceneSingleton<NewLevelTextManager>, public INewLevelView {
public:
    static constexpr float kRise = 48;
    static constexpr float kMoveTime = 0.2f;
    static constexpr float kHoldTime = 1;

    engine::Ref<engine::RectTransform> newLevelText;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Start() override;
    void ShowNewLevelText() override;

private:
    // Where the banner rests, read on the first frame.
    engine::Vector2 place{0, 0};
};

}  // namespace kestrel
