#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/listeners/IOnBombDefused.h"
#include "game/foundation/listeners/IOnBombPlanted.h"
#include "game/foundation/listeners/IOnRoundStart.h"
#include "game/foundation/listeners/IOnRoundTimeChange.h"
#include "game/match/classic/ClassicRoundManager.h"

namespace kestrel::engine {
class Image;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

// The classic top bar: the round clock, both sides' win counts, the bomb icon, the money (or,
// for a dead player offline, the button that skips the rest of the round) and the pause button.
class ClassicModeTopBarManager : public engine::Behaviour,
                                 public IOnRoundTimeChange,
                                 public IOnBombPlanted,
                                 public IOnBombDefused,
                                 public IOnRoundStart {
public:
    static constexpr const char* kTemplate = "ui/hud/classicTopBar";
    static constexpr engine::Color kBombIdle{1, 1, 1, 0.2f};
    static constexpr engine::Color kBombPlanted{0.92f, 0.17f, 0.17f, 1};

    engine::Ref<engine::Text> ctWinsCountText;
    engine::Ref<engine::Text> tWinsCountText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Image> bomb;
    engine::Ref<engine::GameObject> userMoneyLayout;
    engine::Ref<engine::GameObject> skipBtn;

    // Minutes, ":" and two-digit seconds: 65 reads 1:05.
    static std::string FormatTime(int remainingTime);
    // Offline, classic, and the local player is dead.
    static bool CanSkip();

    void Start() override;
    void OnDestroy() override;
    void OnRoundTimeChange(int remainingTime, bool bombPlanted) override;
    void OnBombPlanted(Plant plant) override;
    void OnBombDefused() override;
    void OnRoundStart() override;

    void OnPauseClick();
    void SkipGame();

private:
    // The rules this bar listens to, so that it can leave them when it goes.
    engine::Ref<ClassicRoundManager> rulesListenedTo;

    void ShowWinCounts(ClassicRoundManager& rules);
    void SetBombColor(const engine::Color& color);
};

}  // namespace kestrel
