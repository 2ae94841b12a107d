#pragma once

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IVisible.h"
#include "game/results/IOnResultStateChanged.h"

namespace kestrel {

// One full-screen panel of the results scene, shown while the scene is in its state. Shown, it
// fades in and slides up from one screen height below; hidden, it fades out, slides up by a
// screen height and then switches its object off, so only the panel on screen is active. The
// first three wait a while before a tap may close them, then fade their hint in.
class ResultScreen : public UiPanel, public IOnResultStateChanged, public IVisible {
public:
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kSlideTime = 0.7f;
    static constexpr float kHintFadeTime = 0.3f;

    void OnResultStateChanged(ResultState state) override { SetVisible(state == OwnState()); }
    void SetVisible(bool visible) override;
    bool IsShown() const { return shown; }

    // The state this panel belongs to.
    virtual ResultState OwnState() const = 0;
    // Bound to the panel's tap (the scoreboard's to its continue button).
    virtual void Close() = 0;

    engine::Ref<engine::CanvasGroup> tapToContinue;
    bool canContinue = false;

protected:
    // Pause before the panel starts to come in.
    virtual float ShowDelay() const { return 0; }
    // Runs when the panel starts to come in.
    virtual void OnShown() {}
    // The hint starts transparent; after `delay` a tap may close the panel and the hint fades in.
    void AllowContinueAfter(float delay);

private:
    void Show();
    void Hide();

    bool shown = false;
    bool everShown = false;
};

}  // namespace kestrel
