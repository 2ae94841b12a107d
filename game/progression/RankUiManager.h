#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/listeners/IOnNewRank.h"
#include "game/foundation/listeners/IOnRankScoreChange.h"

namespace kestrel {

// The rank badge view: progress bar, badge picture tinted by tier, optional rank name.
class RankUiManager : public engine::Behaviour, public IOnRankScoreChange, public IOnNewRank {
public:
    void Start() override;
    void UpdateRankFill();
    void UpdateRankUi();
    void OnRankScoreChange() override { UpdateRankFill(); }
    void OnNewRank() override { UpdateRankUi(); }

    // The badge picture "ranks/rank" + (index + 1).
    static std::shared_ptr<engine::Sprite> GetRankSprite(int rankImageIndex);

    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> rankImage;
    engine::Ref<engine::Text> rankName;
};

}  // namespace kestrel
