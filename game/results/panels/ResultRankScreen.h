#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/listeners/IOnNewRank.h"
#include "game/foundation/listeners/IOnRankScoreChange.h"
#include "game/results/panels/ResultScreen.h"
#include "game/services/ads/IOnInterstitialAdLoaded.h"

namespace kestrel::engine {
class RectTransform;
class Text;
class Transform;
}  // namespace kestrel::engine

namespace kestrel {

// The first panel: the match's rank score flies into the rank badge as small tokens. Its first
// frame starts the results flow.
class ResultRankScreen : public ResultScreen,
                         public IOnRankScoreChange,
                         public IOnNewRank,
                         public IOnInterstitialAdLoaded {
public:
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kContinueDelay = 3.f;
    static constexpr float kMusicVolume = 0.05f;
    static constexpr float kBadgePulse = 1.15f;
    static constexpr float kBadgePulseTime = 0.1f;
    static constexpr float kNamePulse = 1.1f;
    static constexpr float kNamePulseTime = 0.2f;

    void Start() override;
    ResultState OwnState() const override { return ResultState::Rank; }
    // Once allowed: on to the new-rank panel if a rank was gained, else to the reward; the whole
    // match score goes to the stored total whether or not every token has landed.
    void Close() override;

    void OnRankScoreChange() override;
    void OnNewRank() override;
    // After an offline match the first loaded interstitial is shown (or skipped), once.
    void OnInterstitialAdLoaded() override;

    // Tokens of 50 or 5 while more than 50 is left, of 10 or 1 while more than 10, then of 1; each
    // coin toss takes the larger one.
    static std::vector<int32_t> SplitIntoTokens(int32_t score);

    std::string scoreItemTemplate;
    engine::Ref<engine::RectTransform> rankRectTransform;
    engine::Ref<engine::Transform> rankNameText;
    engine::Ref<engine::Transform> rank;
    engine::Ref<engine::Transform> scoreItemsHolder;
    // The match score in large figures (optional).
    engine::Ref<engine::Text> matchScoreText;
    int32_t playerScore = 0;
    bool newRank = false;
    bool adShown = false;

protected:
    float ShowDelay() const override { return kShowDelay; }
    void OnShown() override;

private:
    void SpawnTokens();
    // The match as the reports see it, once per results scene.
    void ReportMatch();
    static void Pulse(engine::Transform* target, float scale, float halfTime);
};

}  // namespace kestrel
