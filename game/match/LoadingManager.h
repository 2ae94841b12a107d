#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/draw/Image.h"
#include "game/catalogue/Map.h"
#include "game/foundation/UiSceneSingleton.h"

namespace kestrel {

// The loading overlay of every scene: changes scenes behind the filling logo and keeps the stack
// of scenes visited for the back buttons. Every scene opens with the full logo fading out.
class LoadingManager : public UiSceneSingleton<LoadingManager> {
public:
    static constexpr float kFadeIn = 0.3f;
    static constexpr float kFillWait = 0.3f;
    static constexpr float kFillTime = 0.3f;
    static constexpr float kFadeOut = 0.5f;

    // The scenes loaded in this visit to the menus; the last is the current one.
    static std::vector<Map>& ScenesStack();

    // Menu clears the stack; `map` is pushed and loaded behind the overlay.
    void LoadScene(Map map);
    // Pops the current scene and loads the one below (Menu instead of Result or of nothing).
    void LoadPreviousScene();
    // Drops the first entry equal to `map` without loading.
    static void RemoveMapFromStack(Map map);

    // Catches touches, fades in, fills the three logo parts one after another, then runs `action`
    // (1.2 s after the call).
    void Show(std::function<void()> action);
    // Fades out; stops catching touches when the fade ends.
    void Hide();

    void Start() override;

    engine::Ref<engine::Image> fillOne;
    engine::Ref<engine::Image> fillTwo;
    engine::Ref<engine::Image> fillThree;

private:
    void SetFills(float amount);
    void LoadSceneOf(Map map);
};

}  // namespace kestrel
