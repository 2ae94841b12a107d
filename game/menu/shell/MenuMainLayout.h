#pragma once

#include "engine/core/Object.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The main screen's player info, wallet, news cards and new-sprays card: shown exactly in Main.
// Its first child is the content switched on and off around the fades.
class MenuMainLayout : public UiPanel, public IOnMenuStateListener {
public:
    static constexpr float kFade = 0.3f;

    void OnMenuStateChanged(MenuState state) override;
    // The new-sprays card.
    void OnNewSpraysClick();
    // The player info card.
    void OnPlayerInfoClick();

private:
    engine::GameObject* Content() const;
};

}  // namespace kestrel
