#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/ads/AdShowCompletionState.h"

namespace kestrel::engine {
class Text;
class Texture;
}  // namespace kestrel::engine

namespace kestrel {

// A house ad on screen: our own picture over the whole screen, a countdown and a close button
// ("AdCloseButton") that skips it at any time. It ends once: Completed when the countdown runs
// out, Skipped when closed or when its scene goes away first.
class HouseAdPanel : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "HouseAd";
    static constexpr const char* kCloseButtonName = "AdCloseButton";
    // Above every screen of the game.
    static constexpr int kSortOrder = 1000;

    using OnEnd = std::function<void(AdShowCompletionState)>;

    // Builds the panel in the active scene.
    static HouseAdPanel& Open(const std::string& placement, float seconds, std::shared_ptr<engine::Texture> picture,
                              OnEnd onEnd);

    void Update() override;
    void OnDestroy() override;
    void Close() { End(AdShowCompletionState::Skipped); }

    const std::string& Placement() const { return placement; }
    float SecondsLeft() const { return secondsLeft; }

private:
    void End(AdShowCompletionState state);
    void ShowCountdown();

    std::string placement;
    float secondsLeft = 0;
    OnEnd onEnd;
    engine::Ref<engine::Text> countdown;
    int shownSeconds = -1;
};

}  // namespace kestrel
