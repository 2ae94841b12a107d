#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "game/foundation/UiPanel.h"
#include "game/menu/cases/OpenCaseState.h"
#include "game/sprays/CaseRarity.h"

namespace kestrel::engine {
class RectTransform;
}

namespace kestrel {

class SprayInfo;

// The picture of a case of each rarity.
const char* CasePicturePath(Rarity rarity);

// A bought case, alone, with its open button.
class SingleCaseScreen : public UiPanel, public IOnOpenCaseStateChanged {
public:
    static constexpr float kHideFade = 0.3f;
    static constexpr float kDropDelay = 0.7f, kDropTime = 0.6f, kDrop = 200;

    void OnOpenCaseStateChanged(OpenCaseState state) override;
    void OnOpenClick();

    engine::Ref<engine::Image> caseImage;
    engine::Ref<engine::Text> caseLabel;
    engine::Ref<engine::Text> contentsLabel;
    std::vector<engine::Ref<engine::CanvasGroup>> elementsToHide;
    Rarity rarity = Rarity::Common;

private:
    void Shown();
    void Hidden();
};

// The streak's earned cases: a choice between the common and the rare box.
class ChooseCaseScreen : public UiPanel, public IOnOpenCaseStateChanged {
public:
    static constexpr float kAppearDelay = 0.3f, kRise = 100, kRiseTime = 1.f, kBoxFade = 0.3f;

    void Start() override;
    void OnOpenCaseStateChanged(OpenCaseState state) override;
    void OnCaseClick(bool isRare);
    void Close();
    // The streak has a case to open.
    static bool CanOpenCases();

    engine::Ref<engine::CanvasGroup> commonCase;
    engine::Ref<engine::CanvasGroup> rareCase;
    engine::Ref<engine::Text> countText;
    std::vector<engine::Ref<engine::CanvasGroup>> elementsToHide;

private:
    void Hidden();
    engine::Ref<engine::CanvasGroup> selectedCase;
};

// The prize: the case's sprays drawn into the stock and shown one by one, then the celebration
// and the continue button.
class CasePrizeScreen : public UiPanel, public IOnOpenCaseStateChanged {
public:
    static constexpr float kTitleDelay = 1.4f, kTitleFade = 0.8f;
    static constexpr float kButtonDelay = 3.8f, kButtonFade = 0.8f;
    static constexpr float kDrawDelayEarned = 1.6f, kDrawDelayBought = 1.3f;
    static constexpr float kPrizePop = 0.4f;

    void Start() override;
    void OnOpenCaseStateChanged(OpenCaseState state) override;
    void SetCaseRarity(Rarity rarity, bool isDailyStreak);
    // Draws the case's sprays into the stock and shows them; the streak's case is counted down
    // once every spray is granted.
    void ShowSprays();
    void Close();

    engine::Ref<engine::CanvasGroup> titleCanvasGroup;
    engine::Ref<engine::CanvasGroup> buttonCanvasGroup;
    engine::Ref<engine::RectTransform> spraysHolder;
    engine::Ref<engine::RectTransform> celebrationHolder;
    Rarity caseRarity = Rarity::Common;
    bool isDailyStreakCase = false;
    // What the last drawing granted.
    std::vector<std::shared_ptr<SprayInfo>> granted;

private:
    void AddPrize(const SprayInfo& spray, int index, int count);
    void Celebrate();
    std::vector<std::shared_ptr<SprayInfo>> catalogue;
    bool drawn = false;
};

}  // namespace kestrel
