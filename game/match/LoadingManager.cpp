/*
 * Changes scenes behind an overlay and records the visited ones in a stack. LoadScene and
 * LoadPreviousScene update the stack first, then pass a load callback to Show, which runs it at
 * the end of a tween sequence. Start opens a scene with the overlay opaque and full and calls
 * Hide, so the change looks continuous. The stack lives in the game context, not in the overlay
 * object, so it does not depend on one scene's overlay.
 */
#include "game/match/LoadingManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {
struct SceneStack {
    std::vector<Map> scenes;
};
}  // namespace

std::vector<Map>& LoadingManager::ScenesStack() {
    return GameContext::Get().Part<SceneStack>().scenes;
}

namespace {

engine::Tween FadeTo(engine::CanvasGroup* group, float alpha, float duration) {
    return engine::Tweens::To<float>(
        group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration);
}

engine::Tween FillTo(engine::Image* image, float amount, float duration) {
    return engine::Tweens::To<float>(
        image, [image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); }, amount,
        duration);
}

}  // namespace

void LoadingManager::LoadScene(Map map) {
    // Menu restarts the history: a stack of Menu and one other scene becomes just Menu, not three
    // entries.
    if (map == Map::Menu) ScenesStack().clear();
    ScenesStack().push_back(map);
    LoadSceneOf(map);
}

void LoadingManager::LoadPreviousScene() {
    if (!ScenesStack().empty()) ScenesStack().pop_back();
    Map target = ScenesStack().empty() ? Map::Menu : ScenesStack().back();
    if (target == Map::Result) target = Map::Menu;
    // Bypasses LoadScene, which would push the entry below a second time.
    LoadSceneOf(target);
}

void LoadingManager::RemoveMapFromStack(Map map) {
    auto it = std::find(ScenesStack().begin(), ScenesStack().end(), map);
    if (it != ScenesStack().end()) ScenesStack().erase(it);
}

void LoadingManager::LoadSceneOf(Map map) {
    int index = MapsManager::GetSceneIndexOfMap(map);
    // The index is captured by value because the lambda runs about 1.2 s later, after this call
    // has returned.
    Show([index] { engine::Engine::Get().LoadScene(index); });
}

void LoadingManager::SetFills(float amount) {
    for (auto* fill : {fillOne.Get(), fillTwo.Get(), fillThree.Get()})
        if (fill) fill->SetFillAmount(amount);
}

void LoadingManager::Show(std::function<void()> action) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetBlocksRaycasts(true);
        // Ends a fade-out still in progress, which would otherwise pull alpha towards 0 against
        // the new fade-in.
        engine::Tweens::Kill(group);
        group->SetAlpha(0);
        FadeTo(group, 1, kFadeIn);
    }
    SetFills(0);
    auto sequence = engine::Tweens::NewSequence(this);
    sequence.AppendInterval(kFillWait);
    for (auto* fill : {fillOne.Get(), fillTwo.Get(), fillThree.Get()}) {
        // A missing image still takes up its time slot, so the delay before the action stays 0.3 +
        // 3 x 0.3 = 1.2 s.
        if (fill)
            sequence.Append(FillTo(fill, 1, kFillTime).SetEase(engine::Ease::InOutSine));
        else
            sequence.AppendInterval(kFillTime);
    }
    sequence.AppendCallback(std::move(action));
}

void LoadingManager::Hide() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    engine::Tweens::Kill(group);
    // The callback holds a Ref so that it can check whether the group still exists when the fade
    // ends.
    engine::Ref<engine::CanvasGroup> ref(group);
    FadeTo(group, 0, kFadeOut).OnComplete([ref] {
        if (ref) ref->SetBlocksRaycasts(false);
    });
}

void LoadingManager::Start() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
    }
    SetFills(1);
    Hide();
}

}  // namespace kestrel
