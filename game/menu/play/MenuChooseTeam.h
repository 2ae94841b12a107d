#pragma once

#include "engine/core/Math.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IOnMenuStateListener.h"

namespace kestrel {

// The side of an offline match. Shown exactly in ChooseTeam: it slides in from the right edge
// when coming from the single-or-multi choice and fades back when returning from the map list.
class MenuChooseTeam : public UiPanel, public IOnMenuStateListener {
public:
    void Awake() override;
    void OnMenuStateChanged(MenuState state) override;
    // 0 CT, 1 T.
    void OnTeamChosen(int index);
    void Close();

private:
    // Where the panel rests, and off the right edge of the screen.
    engine::Vector2 home{0, 0};
    engine::Vector2 OffScreen() const;
};

}  // namespace kestrel
