#pragma once

#include "engine/core/Component.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel {

// The gun-game top bar: the standings and the pause button.
class GunGameTopBarManager : public engine::Behaviour, public IGunGameTopBarView {
public:
    static constexpr const char* kTemplate = "ui/hud/gunGameTopBar";

    void OnPauseClick();
    void RemoveTopBar() override;
};

}  // namespace kestrel
