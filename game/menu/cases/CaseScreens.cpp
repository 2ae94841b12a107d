/*
 * Plays the opening of a case as three screens that react to changes of the shared state. The
 * bought case's screen and the streak's choice each destroy themselves when the other's state
 * arrives. A press on the one that stays hands the rarity and the source to the prize screen and
 * then switches to Prize. That change starts the old screen's exit and the prize screen's timers,
 * which run side by side and are matched through their delays. The prize screen then draws the
 * sprays into the stock, pops them in and ends with confetti.
 */
#include "game/menu/cases/CaseScreens.h"

#include <cmath>

#include "content/gen/icons/IconNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/RawImage.h"
#include "game/catalogue/PictureLoader.h"
#include "game/foundation/Util.h"
#include "game/match/LoadingManager.h"
#include "game/menu/cases/CaseOpenManager.h"
#include "game/menu/meta/SprayPicture.h"
#include "game/menu/shell/MenuFades.h"
#include "game/progression/streak/DailyStreakCasesManager.h"
#include "game/services/Analytics.h"
#include "game/sprays/OwnedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayDraw.h"
#include "game/sprays/SprayInfo.h"

namespace kestrel {

using engine::Vector2;

namespace {

void FadeAll(const std::vector<engine::Ref<engine::CanvasGroup>>& groups, float alpha, float time) {
    for (const auto& g : groups)
        if (g) MenuFades::FadeTo(g.Get(), alpha, time);
}

CasePrizeScreen* PrizeScreen() { return engine::Engine::Get().FindObjectOfType<CasePrizeScreen>(true); }

// Null gives null, so callers can pass an empty Ref's pointer and test the result once.
engine::RectTransform* RectOf(engine::Component* c) { return c ? c->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr; }

}  // namespace

const char* CasePicturePath(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return content::icons::kCaseCommon;
        case Rarity::Rare: return content::icons::kCaseRare;
        case Rarity::Epic: return content::icons::kCaseEpic;
    }
    // Reached only by a value outside the enum, which gets the common picture.
    return content::icons::kCaseCommon;
}

// ---- the bought case ----

void SingleCaseScreen::OnOpenCaseStateChanged(OpenCaseState state) {
    if (state == OpenCaseState::ChooseCase) {
        engine::Destroy(GetGameObject());
        return;
    }
    // ChooseCase has returned above, so the else branch means Prize.
    if (state == OpenCaseState::SingleCase)
        Shown();
    else
        Hidden();
}

void SingleCaseScreen::Shown() {
    Util::SetVisibleAndClickable(canvasGroup.Get(), true);
    if (caseImage) caseImage->SetSprite(PictureLoader::Load(CasePicturePath(rarity)));
    std::string name = CaseContents::Name(rarity);
    // The cast to unsigned char is needed: toupper is undefined for negative values, which a plain
    // char can hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (caseLabel) caseLabel->SetText(name + " CASE");
    if (contentsLabel) contentsLabel->SetText(std::to_string(CaseContents::SprayCount(rarity)) + " sprays inside");
}

// Leaves the panel visible while the box falls and switches it off when the fall ends, 0.7 + 0.6 =
// 1.3 s after the state change. InBack lifts the box a little before it drops.
void SingleCaseScreen::Hidden() {
    engine::RectTransform* box = RectOf(caseImage.Get());
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    if (!box) return;
    engine::UiTweens::AnchorPosY(box, box->AnchoredPosition().y - kDrop, kDropTime)
        .SetDelay(kDropDelay)
        .SetEase(engine::Ease::InBack, 3)
        .OnComplete([group] { Util::SetVisibleAndClickable(group.Get(), false); });
}

void SingleCaseScreen::OnOpenClick() {
    // The state turns to Prize below, so a second press during the fade stops here and can't open
    // the case twice.
    if (!OpenCaseStateManager::NowIs(OpenCaseState::SingleCase)) return;
    // Opened now: the case stops waiting.
    CaseOpenManager::ConsumeCaseToOpen();
    FadeAll(elementsToHide, 0, kHideFade);
    // Handed over before the state changes, since the prize screen picks its delay from the source
    // as soon as Prize arrives.
    if (CasePrizeScreen* prize = PrizeScreen()) prize->SetCaseRarity(rarity, false);
    OpenCaseStateManager::UpdateState(OpenCaseState::Prize);
}

// ---- the streak's cases ----

bool ChooseCaseScreen::CanOpenCases() { return DailyStreakCasesManager::GetCasesCount() > 0; }

// Hides both boxes first, then lets them rise into place one after the other: the common box
// starts at 0.3 s and the rare one at 0.6 s, each taking 1 s to rise.
void ChooseCaseScreen::Start() {
    for (auto* box : {commonCase.Get(), rareCase.Get()})
        if (box) box->SetAlpha(0);
    if (countText) countText->SetText("Cases to open: " + std::to_string(DailyStreakCasesManager::GetCasesCount()));
    engine::Ref<ChooseCaseScreen> self(this);
    Util::Delayed(kAppearDelay, [self] {
        // The screen may have been destroyed during the delay, as happens when SingleCase is the
        // first state.
        if (!self) return;
        float delay = 0;
        for (auto* box : {self->commonCase.Get(), self->rareCase.Get()}) {
            if (!box) continue;
            engine::RectTransform* rect = RectOf(box);
            // The built position is the resting place; the box is put 100 below it and tweened
            // back.
            Vector2 place = rect->AnchoredPosition();
            rect->SetAnchoredPosition(place - Vector2(0, kRise));
            engine::UiTweens::AnchorPos(rect, place, kRiseTime).SetDelay(delay).SetEase(engine::Ease::OutBack);
            MenuFades::FadeTo(box, 1, kBoxFade, delay);
            delay += kBoxFade;
        }
    });
}

void ChooseCaseScreen::OnOpenCaseStateChanged(OpenCaseState state) {
    if (state == OpenCaseState::SingleCase) {
        engine::Destroy(GetGameObject());
        return;
    }
    if (state == OpenCaseState::ChooseCase)
        Util::SetVisibleAndClickable(canvasGroup.Get(), true);
    else
        Hidden();
}

void ChooseCaseScreen::OnCaseClick(bool isRare) {
    if (!OpenCaseStateManager::NowIs(OpenCaseState::ChooseCase)) return;
    // With no case left to open, a press leads back to the menu and grants nothing.
    if (!CanOpenCases()) {
        if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::Menu);
        return;
    }
    // Must be set before UpdateState, because Hidden reads it to tell the box that leaves last
    // from the one that fades at once.
    selectedCase = isRare ? rareCase : commonCase;
    if (CasePrizeScreen* prize = PrizeScreen()) prize->SetCaseRarity(isRare ? Rarity::Rare : Rarity::Common, true);
    OpenCaseStateManager::UpdateState(OpenCaseState::Prize);
}

void ChooseCaseScreen::Hidden() {
    // Touches are cut at once, but the panel stays visible until the chosen box has dropped out.
    MenuFades::SetClickable(canvasGroup.Get(), false);
    std::vector<engine::Ref<engine::CanvasGroup>> hide = elementsToHide;
    hide.push_back(selectedCase == rareCase ? commonCase : rareCase);
    FadeAll(hide, 0, 0.3f);
    engine::RectTransform* chosen = RectOf(selectedCase.Get());
    if (!chosen) return;
    engine::Ref<engine::CanvasGroup> group = canvasGroup, box = selectedCase;
    // To the middle of the screen, larger; then down and out.
    engine::UiTweens::AnchorPosX(chosen, 0, 0.8f).SetDelay(0.3f).SetEase(engine::Ease::InOutCubic);
    engine::Tweens::Scale(chosen->GetTransform(), 1.4f, 0.8f).SetDelay(0.3f).SetEase(engine::Ease::InOutCubic);
    // The move to the middle ends at 0.3 + 0.8 = 1.1 s, which is when the drop and the fade below
    // begin; both end at 1.7 s.
    engine::UiTweens::AnchorPosY(chosen, chosen->AnchoredPosition().y - 200, 0.6f)
        .SetDelay(1.1f)
        .SetEase(engine::Ease::InBack, 3)
        .OnComplete([group] { Util::SetVisibleAndClickable(group.Get(), false); });
    MenuFades::FadeTo(box.Get(), 0, 0.6f, 1.1f);
}

void ChooseCaseScreen::Close() {
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadScene(Map::Menu);
}

// ---- the prize ----

void CasePrizeScreen::Start() {
    catalogue = SprayCatalogue::GetAllSprayInfos();
    if (spraysHolder) Util::DestroyAllChilds(spraysHolder->GetTransform());
}

// Must be called before the state turns to Prize: the source sets the draw delay and the rarity
// decides what is drawn.
void CasePrizeScreen::SetCaseRarity(Rarity rarity, bool isDailyStreak) {
    caseRarity = rarity;
    isDailyStreakCase = isDailyStreak;
}

void CasePrizeScreen::OnOpenCaseStateChanged(OpenCaseState state) {
    const bool shown = state == OpenCaseState::Prize;
    Util::SetVisibleAndClickable(canvasGroup.Get(), shown);
    // The title and the button are hidden on any change, then brought in by their own timers when
    // the state is Prize.
    for (auto* g : {titleCanvasGroup.Get(), buttonCanvasGroup.Get()})
        if (g) Util::SetVisibleAndClickable(g, false);
    if (!shown) return;
    if (titleCanvasGroup) MenuFades::FadeTo(titleCanvasGroup.Get(), 1, kTitleFade, kTitleDelay);
    engine::Ref<engine::CanvasGroup> button = buttonCanvasGroup;
    // Presses count once the fade has ended, 3.8 + 0.8 = 4.6 s in; until then Close ignores them.
    if (button)
        MenuFades::FadeTo(button.Get(), 1, kButtonFade, kButtonDelay,
                          [button] { MenuFades::SetClickable(button.Get(), true); });
    engine::Ref<CasePrizeScreen> self(this);
    // The waits follow the old screen's exit: a bought case has dropped out at 1.3 s, just when
    // its sprays are drawn, and an earned one is nearly gone at 1.6 s of its 1.7.
    Util::Delayed(isDailyStreakCase ? kDrawDelayEarned : kDrawDelayBought, [self] {
        if (self) self->ShowSprays();
    });
}

void CasePrizeScreen::ShowSprays() {
    // Grants at most once for this screen, even if Prize arrives again or the method is called
    // directly.
    if (drawn) return;
    drawn = true;
    Analytics::LogCaseOpen(CaseContents::Name(caseRarity));
    // Covers a draw that comes before Start has loaded the catalogue, or a catalogue that was
    // empty then.
    if (catalogue.empty()) catalogue = SprayCatalogue::GetAllSprayInfos();
    const int count = CaseContents::SprayCount(caseRarity);
    const SprayCondition condition = CaseContents::Condition(caseRarity);
    granted.clear();
    for (int i = 0; i < count; ++i) {
        auto spray = SprayDraw::Draw(catalogue, condition);
        if (!spray) {
            engine::LogError("case: no spray for a " + CaseContents::Name(caseRarity) + " case in the catalogue");
            break;
        }
        // Stored before it is shown, so the grant doesn't depend on the holder or the animation.
        OwnedSpraysDataManager::AppendOwnedSprayInfo(*spray);
        granted.push_back(spray);
        AddPrize(*spray, i, count);
    }
    // An earned case is paid for here from the streak's count; a bought one was already taken out
    // of the store on the open press.
    if (isDailyStreakCase) DailyStreakCasesManager::DecreaseCases();
    engine::Ref<CasePrizeScreen> self(this);
    // Prize i pops in at i times the delay, so the confetti comes one step after the last prize
    // starts.
    Util::Delayed(CaseContents::PrizeDelay(caseRarity) * float(count), [self] {
        if (self) self->Celebrate();
    });
}

void CasePrizeScreen::AddPrize(const SprayInfo& spray, int index, int count) {
    if (!spraysHolder) return;
    // Up to five a row, rows centred.
    constexpr float kSide = 74, kGap = 12;
    // Rows are rounded up, and count must be at least 1 because perRow divides. With count 10
    // there are 2 rows of 5, and index 7 is row 1, column 2: x = (2 - 2) * 86 = 0, y = (0.5 - 1) *
    // 86 = -43. With count 3 the single row has x at -86, 0 and 86.
    const int perRow = count > 5 ? 5 : count, rows = (count + perRow - 1) / perRow;
    const int row = index / perRow, column = index % perRow;
    const float x = (float(column) - float(perRow - 1) * 0.5f) * (kSide + kGap);
    const float y = (float(rows - 1) * 0.5f - float(row)) * (kSide + kGap);
    engine::GameObject& prize = UiWidgets::Node(*spraysHolder->GetGameObject(), "SprayPrize" + std::to_string(index),
                                                UiWidgets::At({0.5f, 0.5f}, {x, y}, {kSide, kSide}));
    UiWidgets::Card(prize, {1, 1, 1, 0.9f});
    SprayPicture::Show(SprayPicture::Add(prize, "Image", UiWidgets::Fill(3)), &spray);
    auto* group = prize.AddComponent<engine::CanvasGroup>();
    // Transparent and at zero scale until its delay has passed; otherwise later prizes would show
    // too early.
    group->SetAlpha(0);
    prize.GetTransform()->SetLocalScale(engine::Vector3(0.f));
    const float delay = CaseContents::PrizeDelay(caseRarity) * float(index);
    engine::UiTweens::Fade(group, 1, kPrizePop).SetDelay(delay);
    engine::Tweens::Scale(prize.GetTransform(), 1.f, kPrizePop).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

// Paper bits bursting from the middle and falling away.
void CasePrizeScreen::Celebrate() {
    if (!celebrationHolder) return;
    static constexpr engine::Color kColors[] = {
        {1, 0.62f, 0.1f, 1}, {0.2f, 0.8f, 1, 1}, {1, 0.3f, 0.5f, 1}, {0.5f, 1, 0.4f, 1}, {1, 0.95f, 0.4f, 1}};
    for (int i = 0; i < 36; ++i) {
        engine::GameObject& bit = UiWidgets::Node(*celebrationHolder->GetGameObject(), "Confetti",
                                                  UiWidgets::At({0.5f, 0.5f}, {0, 0}, {8, 12}));
        // The 5 must match the number of entries in kColors.
        UiWidgets::Card(bit, kColors[i % 5]);
        auto* group = bit.AddComponent<engine::CanvasGroup>();
        // A random direction over a full turn in radians, and a distance. The end point is lowered
        // by 60 so the burst sags: angle 0 with reach 200 ends at (200, -60).
        const float angle = engine::Random::Range(0.f, 6.2831853f), reach = engine::Random::Range(140.f, 320.f);
        auto* rect = bit.GetComponent<engine::RectTransform>();
        engine::UiTweens::AnchorPos(rect, {std::cos(angle) * reach, std::sin(angle) * reach - 60}, 1.4f)
            .SetEase(engine::Ease::OutCubic);
        engine::Tweens::Rotate(bit.GetTransform(), {0, 0, engine::Random::Range(-360.f, 360.f)}, 1.4f);
        engine::UiTweens::Fade(group, 0, 0.6f).SetDelay(1.f);
        // Later than the last tween on the bit, the fade that ends at 1.0 + 0.6 = 1.6 s.
        engine::Destroy(&bit, 1.8f);
    }
}

void CasePrizeScreen::Close() {
    // Leaves only after the button's fade has made its group interactable, which is later than the
    // draw, so the sprays are granted first.
    if (!buttonCanvasGroup || !buttonCanvasGroup->Interactable()) return;
    if (LoadingManager* loading = LoadingManager::get()) loading->LoadPreviousScene();
}

}  // namespace kestrel
