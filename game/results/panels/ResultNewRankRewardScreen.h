#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/results/panels/ResultScreen.h"

namespace kestrel::engine {
class Image;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

// Shown after a new rank: three sprays are granted and pop into their frames one after another.
class ResultNewRankRewardScreen : public ResultScreen {
public:
    static constexpr int kSprays = 3;
    static constexpr float kContinueDelay = 2.f;
    static constexpr float kPopTime = 0.5f;
    static constexpr float kPopDelay = 0.4f;
    static constexpr float kPopStep = 0.4f;
    // Nine draws in ten come from the common pool, the tenth from the rare one.
    static constexpr float kRareChance = 0.1f;
    static constexpr int32_t kCommonPriceBelow = 15000;
    static constexpr int32_t kCommonGPriceBelow = 30;
    static constexpr int32_t kRarePriceBelow = 30000;
    static constexpr int32_t kRareGPriceBelow = 100;

    ResultState OwnState() const override { return ResultState::NewRankReward; }
    void Close() override;

    // The pictures of the three sprays, and the frame each one pops in with.
    std::vector<engine::Ref<engine::Image>> sprayImages;
    std::vector<engine::Ref<engine::CanvasGroup>> sprayFrames;
    // The rank just reached (optional).
    engine::Ref<engine::Text> rankNameText;

protected:
    void OnShown() override;

private:
    void GrantSpray(int index);
};

}  // namespace kestrel
